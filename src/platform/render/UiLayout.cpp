/*
 * Works out where interface elements sit on screen. Frames are built from the top down:
 * CanvasFrame starts with the whole display, and ChildFrame derives an element's frame from its
 * parent's, along one ancestor chain in FrameOf or over the active tree in WalkCanvas. Frames are
 * y up, while FrameCorners and FrameContains convert to and from y-down screen points.
 * RootCanvases supplies the canvases in sort order, reusing the list held in the scene's lookup
 * while that is current.
 */
#include "platform/render/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiRect.h"

namespace octo {

UiFrame ChildFrame(const UiFrame& parent, const UiRect* rect, const Object& object) {
    UiFrame f = parent;
    Vec3 s = object.LocalScale();
    f.degrees = 0;
    if (rect) {
        Vec2 pmin = parent.rect.Min(), psize = parent.rect.Size();
        Vec2 aMin{pmin.x + rect->AnchorMin().x * psize.x, pmin.y + rect->AnchorMin().y * psize.y};
        Vec2 aMax{pmin.x + rect->AnchorMax().x * psize.x, pmin.y + rect->AnchorMax().y * psize.y};
        Vec2 pivot = rect->Pivot();
        // Anchors set the stretched part and SizeDelta adds to it in reference units: in a parent
        // 800 wide, anchors 0 to 1 with a delta of -100 at unit 2 give 800 - 200 = 600 pixels.
        Vec2 size = (aMax - aMin) + rect->SizeDelta() * parent.unit;
        Vec2 pivotAt{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
        pivotAt += rect->AnchoredPosition() * parent.unit;
        // The element's own scale acts about its pivot.
        size = {size.x * s.x, size.y * s.y};
        f.rect = {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
        f.pivot = pivot;
    } else {
        // No rect: fill the parent, scaled about its centre.
        Vec2 c = parent.rect.Center();
        Vec2 size{parent.rect.width * s.x, parent.rect.height * s.y};
        f.rect = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
        f.pivot = {0.5f, 0.5f};
    }
    // An uneven scale is reduced to one factor by its geometric mean: 4 by 1 gives 2. The absolute
    // value keeps the root real when one axis is flipped.
    f.unit = parent.unit * std::sqrt(std::abs(s.x * s.y));
    f.textScale = parent.textScale * std::sqrt(std::abs(s.x * s.y));
    f.degrees = object.LocalRotation().ZDegrees();
    return f;
}

UiFrame CanvasFrame(const Canvas& canvas, Vec2 displaySize) {
    UiFrame f;
    f.rect = {0, 0, displaySize.x, displaySize.y};
    f.unit = canvas.ScaleFactor(displaySize);
    return f;
}

UiFrame FrameOf(const Object& object, Vec2 displaySize) {
    // The chain from the canvas (or the root) down to the object.
    std::vector<const Object*> chain;
    const Canvas* canvas = nullptr;
    for (const Object* o = &object; o; o = o->Parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            canvas = c;
            break;
        }
        // The canvas object itself is never pushed, since CanvasFrame already stands for it.
        chain.push_back(o);
    }
    UiFrame f;
    if (canvas) {
        f = CanvasFrame(*canvas, displaySize);
    } else {
        f.rect = {0, 0, displaySize.x, displaySize.y};
        chain.pop_back(); // the scene root is the frame itself
    }
    // Outermost first, because each step needs its parent's finished frame.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        f = ChildFrame(f, (*it)->GetComponent<UiRect>(), **it);
    return f;
}

namespace {

// Most frames are not turned and need no trigonometry: the cosine of a zero
// is one and its sine that zero, sign and all.
void CosSin(float radians, float& c, float& s) {
    c = 1;
    s = radians;
    if (radians == 0) return;
    c = std::cos(radians);
    s = std::sin(radians);
}

} // namespace

void FrameCorners(const UiFrame& frame, float displayHeight, Vec2 out[4]) {
    const Rect& r = frame.rect;
    Vec2 pivot{r.x + r.width * frame.pivot.x, r.y + r.height * frame.pivot.y};
    Vec2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    float c, s;
    CosSin(frame.degrees * kDeg2Rad, c, s);
    for (int i = 0; i < 4; ++i) {
        Vec2 d = local[i] - pivot;
        // At 90 degrees a corner 10 right of the pivot, d = (10, 0), lands 10 above it. The flip
        // to y down comes afterwards, as the angle counts in y-up space.
        Vec2 p{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
        out[i] = {p.x, displayHeight - p.y};
    }
}

bool FrameContains(const UiFrame& frame, float displayHeight, Vec2 screen) {
    const Rect& r = frame.rect;
    Vec2 p{screen.x, displayHeight - screen.y};
    Vec2 pivot{r.x + r.width * frame.pivot.x, r.y + r.height * frame.pivot.y};
    float c, s;
    // The point is turned by the opposite angle instead of turning the frame, so it can be tested
    // against the plain rect.
    CosSin(-frame.degrees * kDeg2Rad, c, s);
    Vec2 d = p - pivot;
    Vec2 q{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    // Negative sizes (flipped scale) still hit.
    float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    return q.x >= x0 && q.x <= x1 && q.y >= y0 && q.y <= y1;
}

namespace {

void FindCanvases(Object& o, std::vector<Canvas*>& out) {
    if (!o.ActiveSelf()) return;
    // An enabled canvas ends the search, so canvases nested in it are not listed. A disabled one
    // does not: enabled canvases below it are still found.
    if (Canvas* c = o.GetComponent<Canvas>(); c && c->Enabled()) {
        out.push_back(c);
        return;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i)
        FindCanvases(*o.Child(i), out);
}

void Walk(Object& o, const UiFrame& parent, const std::function<void(Object&, const UiFrame&)>& visit) {
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        Object& child = *o.Child(i);
        if (!child.ActiveSelf()) continue;
        UiFrame f = ChildFrame(parent, child.GetComponent<UiRect>(), child);
        visit(child, f);
        Walk(child, f, visit);
    }
}

} // namespace

void RootCanvases(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    // Only the address matters: it is the key of this list among the scene's lookups.
    static constexpr char kRootCanvases = 0;
    Scene::TreeLookup& lookup = scene.Lookup(&kRootCanvases);
    if (!scene.Current(lookup)) {
        FindCanvases(scene.Root(), out);
        // Stored in tree order, before sorting, so that equal sort orders fall back to tree order
        // on later calls too.
        lookup.found.assign(out.begin(), out.end());
        scene.Refreshed(lookup);
    } else {
        for (Component* c : lookup.found)
            out.push_back(static_cast<Canvas*>(c));
    }
    // Sort orders may change without the tree changing: sorted every time.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
}

void WalkCanvas(Canvas& canvas, Vec2 displaySize, const std::function<void(Object&, const UiFrame&)>& visit) {
    UiFrame root = CanvasFrame(canvas, displaySize);
    // The canvas's own object is visited here because Walk starts at its children.
    visit(canvas.GetObject(), root);
    Walk(canvas.GetObject(), root, visit);
}

} // namespace octo
