/*
 * Checks how a UiRect turns anchors, pivot, position and size into a pixel rectangle, and how that
 * area lands in world space through a camera. The Canvas supplies the scale from reference units
 * to pixels, taken from the display size. Offsets and world corners have y up while screen
 * rectangles have y down from the top, so expected screen values are flipped vertically.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestScene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiRect.h"

namespace octo {
namespace {

// The tolerance is absolute, 0.001 in whichever unit the caller compares, pixels or world units. A
// failure is reported at these lines rather than at the caller's, so the label is what tells the
// cases apart.
void ExpectRect(Rect actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

// The size delta is added to the span between the anchors, so it is the plain size when they
// coincide and an inset when negative: stretched over 1920, -40 leaves 1880, starting at 20. For
// the bottom-left case the top edge is 1080 - 20 - 50 = 1010.
TEST(UiRect, AnchorsPivotAndOffsetsOnTheReferenceDisplay) {
    test::RenderScene rs(1920, 1080); // canvas scale 1
    Object& canvas = rs.scene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect screen; // y down
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 1010, 100, 50}},
        {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 10, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {0, 960, 1920, 120}},
    };
    for (const Case& c : cases) {
        Object& o = canvas.CreateChild(c.name);
        UiRect& r = o.AddComponent<UiRect>();
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetAnchoredPosition(c.position);
        r.SetSizeDelta(c.size);
        ExpectRect(r.ScreenRect(), c.screen, c.name);
    }
}

// The scale is the smaller of the two display-to-reference ratios, with the reference turned to
// 1080x1920 for upright displays. So 1080x2400 gives min(1, 1.25) = 1.
TEST(Canvas, UprightScreensTurnTheReference) {
    Canvas canvas; // 1920x1080 reference
    struct Case {
        Vec2 display;
        float scale;
    } cases[] = {{{1920, 1080}, 1.0f}, {{1280, 720}, 2.0f / 3}, {{540, 960}, 0.5f}, {{1080, 2400}, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(c.display), c.scale) << c.display.x << "x" << c.display.y;
}

TEST(UiRect, ScalesWithTheSmallerRatioAndNestsInItsParent) {
    test::RenderScene rs(1920, 540); // height ratio 0.5 is the smaller one
    Object& canvas = rs.scene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    Object& panel = canvas.CreateChild("panel");
    UiRect& pr = panel.AddComponent<UiRect>();
    pr.SetAnchors({0, 0}, {0, 0});
    pr.SetPivot({0, 0});
    pr.SetSizeDelta({400, 200});
    // At scale 0.5 the 400x200 panel covers 200x100 pixels, and its top is at 540 - 100 = 440.
    ExpectRect(pr.ScreenRect(), {0, 440, 200, 100}, "panel");

    Object& child = panel.CreateChild("child");
    UiRect& cr = child.AddComponent<UiRect>();
    cr.SetAnchors({1, 1}, {1, 1});
    cr.SetPivot({1, 1});
    cr.SetSizeDelta({100, 40});
    ExpectRect(cr.ScreenRect(), {150, 440, 50, 20}, "child in the panel's top-right corner");

    // Scaling the panel about its pivot (bottom-left) carries the child along.
    panel.SetLocalScale({2, 2, 1});
    ExpectRect(pr.ScreenRect(), {0, 340, 400, 200}, "scaled panel");
    // The doubling reaches the child's size and its place: 50x20 becomes 100x40, and its right
    // edge stays on the panel's, now at 400, so x is 300.
    ExpectRect(cr.ScreenRect(), {300, 340, 100, 40}, "child of scaled panel");
}

TEST(UiRect, WorldRectThroughTheMainCamera) {
    test::RenderScene rs(1920, 1080);
    Object& cam = rs.scene().CreateObject("cam");
    cam.AddComponent<Camera>().SetOrthographicSize(5.4f); // 100 px per unit
    Object& canvas = rs.scene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    Object& area = canvas.CreateChild("spawn area");
    UiRect& r = area.AddComponent<UiRect>();
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({-200, -100}); // 100 px in from the sides, 50 from top and bottom
    // Corners run bottom-left, top-left, top-right, bottom-right. The camera shows 5.4 units
    // either side of the middle vertically and 9.6 horizontally; insets of 50 and 100 pixels take
    // off 0.5 and 1 unit, leaving 4.9 and 8.6.
    Vec3 corners[4];
    r.GetWorldCorners(corners);
    const Vec2 expected[4] = {{-8.6f, -4.9f}, {-8.6f, 4.9f}, {8.6f, 4.9f}, {8.6f, -4.9f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3) << "corner " << i;
    }
    ExpectRect(r.WorldRect(), {-8.6f, -4.9f, 17.2f, 9.8f}, "world rect");
}

TEST(UiRect, PlayAreaCornersDoNotFollowTheWindowShape) {
    // The same area on the reference display and on an upright one.
    Vec3 reference[4];
    // 1920x1080 must stay first, since its corners fill the reference that the later displays are
    // compared with.
    for (Vec2 display : {Vec2{1920, 1080}, Vec2{720, 1280}, Vec2{640, 480}, Vec2{2560, 1080}}) {
        test::RenderScene rs(static_cast<int>(display.x), static_cast<int>(display.y));
        Camera& cam = rs.scene().CreateObject("cam").AddComponent<Camera>();
        cam.SetOrthographicSize(5.4f);
        cam.SetFitAspect(16.0f / 9.0f);
        Object& canvas = rs.scene().CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        UiRect& r = canvas.CreateChild("spawn area").AddComponent<UiRect>();
        r.SetAnchors({0, 0}, {1, 1});
        r.SetSizeDelta({-200, -100});
        Vec3 corners[4];
        r.GetPlayAreaWorldCorners(corners);
        if (display.x == 1920) std::copy(corners, corners + 4, reference);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, reference[i].x, 1e-3)
                << display.x << "x" << display.y << " corner " << i;
            EXPECT_NEAR(corners[i].y, reference[i].y, 1e-3)
                << display.x << "x" << display.y << " corner " << i;
        }
    }
    // The first display is compared only with itself above, so these absolute values keep a result
    // that is wrong in the same way everywhere from passing.
    EXPECT_NEAR(reference[2].x, 8.6f, 1e-3);
    EXPECT_NEAR(reference[2].y, 4.9f, 1e-3);
}

} // namespace
} // namespace octo
