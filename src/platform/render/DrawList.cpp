/*
 * Flattens a scene into screen-space quads in two passes. The world pass needs a camera: it walks
 * the object tree from the root, gathers commands beside their sort keys, then copies them out by
 * descending key. The interface pass appends each canvas's images and texts after worldCount,
 * unsorted, so they paint over the world. Commands point at strings inside the components and at
 * the objects themselves, so the list must be used before the scene changes.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiLayout.h"

namespace octo {
namespace {

struct WorldContext {
    Camera::ScreenMapping screen;
    const SpriteLibrary* sprites;
    // In scene order, each command beside its sort key.
    std::vector<DrawCommand>* commands;
    std::vector<float>* keys;
};

// Places a box of `size` world units with its pivot at the object's origin.
// An upright box on a turned map turns only its place, not its corners.
void WorldQuad(const WorldContext& ctx, const DrawPlacement& at, Vec2 size, Vec2 pivot, bool upright,
               DrawCommand& cmd) {
    const Vec3 pos = at.position, scale = at.scale;
    const float c = at.cos, s = at.sin;
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Here only the pivot point goes through the camera mapping and the corner offsets are added
    // in pixels, so the map's turn never reaches them. With size 2 x 1, a centred pivot, no
    // rotation and 50 pixels per unit, corner 0 is (-1, -0.5) in units and lands 50 pixels left of
    // and 25 below the centre; y is subtracted because screen y grows downwards.
    const bool own = upright && ctx.screen.turned;
    const Vec2 centre = own ? ctx.screen(pos) : Vec2{};
    const float ppu = own ? ctx.screen.pixelsPerUnit : 0.0f;
    for (int i = 0; i < 4; ++i) {
        Vec2 local{(uv[i].x - pivot.x) * size.x * scale.x, (uv[i].y - pivot.y) * size.y * scale.y};
        if (own) {
            const Vec2 turned{local.x * c - local.y * s, local.x * s + local.y * c};
            cmd.corners[i] = {centre.x + turned.x * ppu, centre.y - turned.y * ppu};
            continue;
        }
        Vec3 world{pos.x + local.x * c - local.y * s, pos.y + local.x * s + local.y * c, pos.z};
        cmd.corners[i] = ctx.screen(world);
    }
}

void Add(const WorldContext& ctx, float key, const DrawCommand& cmd) {
    ctx.keys->push_back(key);
    ctx.commands->push_back(cmd);
}

void CollectWorld(const WorldContext& ctx, Object& o) {
    // Returning here leaves out the children as well, so an inactive object hides its whole
    // subtree.
    if (!o.ActiveSelf()) return;
    if (o.GetComponent<Canvas>()) return; // an interface, drawn afterwards
    unsigned long version = 0;            // read once, for the first drawn component
    // Recomputes the component's stored placement only when its version differs from the object's.
    // Components on one object share the version lookup, but each keeps its own placement.
    auto placed = [&](DrawPlacement& p) -> const DrawPlacement& {
        if (version == 0) version = o.TransformVersion();
        if (p.version != version) {
            p.position = o.Position();
            p.scale = o.LossyScale();
            const float deg = o.Rotation().ZDegrees();
            p.cos = std::cos(deg * kDeg2Rad);
            p.sin = std::sin(deg * kDeg2Rad);
            p.version = version;
        }
        return p;
    };
    for (const auto& comp : o.Components()) {
        if (!comp->Enabled()) continue;
        if (auto* sr = comp->As<SpriteRenderer>()) {
            const SpriteShape* shape = ctx.sprites->Find(sr->Sprite());
            Vec2 size = sr->Size();
            // Only a size that is zero on both axes counts as unset: {0, 2} stays as it is. An
            // unset size becomes the shape's design size, or 1 x 1 when the library does not know
            // the name.
            if (size.x == 0 && size.y == 0) size = shape ? shape->designSize : Vec2{1, 1};
            DrawCommand cmd;
            cmd.name = &sr->Sprite();
            cmd.color = sr->Color();
            cmd.source = &o;
            const DrawPlacement& at = placed(sr->Placement());
            WorldQuad(ctx, at, size, shape ? shape->pivot : Vec2{0.5f, 0.5f}, sr->Upright(), cmd);
            // Swapping left and right after placing mirrors the picture within its box, so the box
            // stays put even when the pivot is off centre.
            if (sr->FlipX())
                std::swap(cmd.corners[0], cmd.corners[1]), std::swap(cmd.corners[2], cmd.corners[3]);
            // The object's depth and the component's own Z add up: position 3 with Z 0.5 gives key
            // 3.5, drawn before, and so beneath, key 3.
            Add(ctx, at.position.z + sr->Z(), cmd);
        } else if (auto* img = comp->As<Image>()) {
            DrawCommand cmd;
            cmd.name = &img->Sprite();
            cmd.color = img->DrawColor();
            cmd.fill = img->GetFillMethod();
            cmd.fillAmount = img->FillAmount();
            cmd.source = &o;
            const DrawPlacement& at = placed(img->Placement());
            WorldQuad(ctx, at, img->WorldSize(), {0.5f, 0.5f}, img->Upright(), cmd);
            Add(ctx, at.position.z + img->Z(), cmd);
        }
    }
    // Children are gathered after their parent's components, so with equal keys a child lands on
    // top of its parent.
    for (size_t i = 0; i < o.ChildCount(); ++i)
        CollectWorld(ctx, *o.Child(i));
}

void CollectUi(Object& o, const UiFrame& f, Vec2 display, std::vector<DrawCommand>& out) {
    Vec2 c[4];
    bool placed = false;
    for (const auto& comp : o.Components()) {
        if (!comp->Enabled()) continue;
        const Image* img = comp->As<Image>();
        const Text* text = comp->As<Text>();
        if (!img && !text) continue;
        // The corners are worked out at the first image or text and shared by the object's others,
        // so objects with neither skip the work.
        if (!placed) FrameCorners(f, display.y, c), placed = true;
        DrawCommand cmd;
        cmd.source = &o;
        // Screen corners come lower-left, upper-left, upper-right, lower-right.
        cmd.corners[0] = c[0];
        cmd.corners[1] = c[3];
        cmd.corners[2] = c[2];
        cmd.corners[3] = c[1];
        if (img) {
            cmd.name = &img->Sprite();
            cmd.color = img->DrawColor();
            cmd.fill = img->GetFillMethod();
            cmd.fillAmount = img->FillAmount();
        } else {
            // Empty text adds no command at all.
            if (text->GetText().empty()) continue;
            cmd.kind = DrawCommand::Kind::Text;
            cmd.name = &text->GetText();
            cmd.color = text->Color();
            // Glyphs are rasterised at the canvas scale; object scales stretch them.
            float canvasUnit = f.textScale > 0 ? f.unit / f.textScale : f.unit;
            // The object scale is divided out here because textScale carries it separately. With
            // unit 3 and textScale 1.5 the canvas unit is 2, so font size 20 gives 40 pixels,
            // stretched to 60 when drawn.
            cmd.fontPixels = text->FontSize() * canvasUnit;
            cmd.textScale = f.textScale;
            cmd.bold = text->Bold();
            cmd.align = text->Alignment();
        }
        out.push_back(cmd);
    }
}

} // namespace

void BuildDrawList(Scene& scene, Vec2 displaySize, const SpriteLibrary& sprites, DrawList& out) {
    out.commands.clear();
    // Stays 0 without a camera, which marks every command in the list as interface.
    out.worldCount = 0;
    Camera* camera = Camera::Main(scene);
    out.clearColor = camera ? camera->BackgroundColor() : Rgba::Black();
    if (camera) {
        // The world's commands are gathered in scene order, then put in draw
        // order: far (large key) first; ties keep scene order so later objects
        // land on top. The order is sorted, not the commands, which are large.
        std::vector<DrawCommand>& gathered = out.worldScratch;
        std::vector<float>& keys = out.worldKeys;
        gathered.clear();
        keys.clear();
        WorldContext ctx{camera->MappingFor(displaySize), &sprites, &gathered, &keys};
        CollectWorld(ctx, scene.Root());
        std::vector<uint32_t>& order = out.worldOrder;
        order.resize(gathered.size());
        std::iota(order.begin(), order.end(), 0u);
        // The sort must be stable to keep scene order on ties: keys {1, 5, 5} give the order 1, 2,
        // 0.
        std::stable_sort(order.begin(), order.end(),
                         [&](uint32_t a, uint32_t b) { return keys[a] > keys[b]; });
        for (uint32_t i : order)
            out.commands.push_back(gathered[i]);
        // Must be taken before the interface is appended below.
        out.worldCount = out.commands.size();
    }
    std::vector<Canvas*> canvases;
    RootCanvases(scene, canvases);
    for (Canvas* canvas : canvases)
        WalkCanvas(*canvas, displaySize,
                   [&](Object& o, const UiFrame& f) { CollectUi(o, f, displaySize, out.commands); });
}

} // namespace octo
