#include <gtest/gtest.h>

#include <string>

#include "RenderTestScene.h"
#include "platform/render/Camera.h"

namespace octo {
namespace {

TEST(Camera, WorldScreenRoundTripAndKnownPoints) {
    test::RenderScene rs(1280, 720);
    Object& o = rs.scene().CreateObject("cam");
    o.SetLocalPosition({2, -1, -10});
    Camera& cam = o.AddComponent<Camera>();
    cam.SetOrthographicSize(4); // 8 units tall: 90 px per unit
    const Vec2 display{1280, 720};
    struct Case {
        Vec3 world;
        Vec2 screen;
    } cases[] = {
        {{2, -1, 0}, {640, 360}},  // the camera's position is the view centre
        {{2, 3, 0}, {640, 0}},     // top edge: y up in the world, down on screen
        {{-2, -5, 0}, {280, 720}}, // bottom edge, 4 units left
        {{9.5f, -1, 0}, {1315, 360}},
    };
    for (const Case& c : cases) {
        Vec2 s = cam.WorldToScreen(c.world, display);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3) << "world " << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3) << "world " << c.world.x << "," << c.world.y;
        Vec3 back = cam.ScreenToWorld(s, display);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_EQ(back.z, 0);
    }
}

TEST(Camera, ResizeKeepsCentreAndVisibleHeight) {
    test::RenderScene rs;
    Object& o = rs.scene().CreateObject("cam");
    o.SetLocalPosition({1, 1, 0});
    Camera& cam = o.AddComponent<Camera>();
    cam.SetOrthographicSize(5);
    for (Vec2 display : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{2000, 500}}) {
        Vec3 centre = cam.ScreenToWorld(display * 0.5f, display);
        EXPECT_NEAR(centre.x, 1, 1e-4);
        EXPECT_NEAR(centre.y, 1, 1e-4);
        Vec3 top = cam.ScreenToWorld({0, 0}, display), bottom = cam.ScreenToWorld({0, display.y}, display);
        EXPECT_NEAR(top.y - bottom.y, 10, 1e-3) << display.x << "x" << display.y;
        Vec3 right = cam.ScreenToWorld({display.x, 0}, display);
        EXPECT_NEAR(right.x - top.x, 10 * display.x / display.y, 1e-3); // width follows the aspect
    }
}

TEST(Camera, AFitAspectKeepsThePlayAreaWholeOnEveryWindow) {
    test::RenderScene rs;
    Camera& cam = rs.scene().CreateObject("cam").AddComponent<Camera>();
    cam.SetOrthographicSize(5);
    cam.SetFitAspect(16.0f / 9.0f);
    const float boxWidth = 10 * 16.0f / 9.0f;
    struct Case {
        Vec2 display;
        Vec2 visible; // world units across and up
    } cases[] = {
        {{1280, 720}, {boxWidth, 10}},                // the box itself
        {{2000, 500}, {40, 10}},                      // wider: the height holds
        {{720, 1280}, {boxWidth, boxWidth * 16 / 9}}, // upright: the width holds, more height shows
        {{640, 480}, {boxWidth, boxWidth * 0.75f}},
    };
    for (const Case& c : cases) {
        Vec3 topLeft = cam.ScreenToWorld({0, 0}, c.display);
        Vec3 bottomRight = cam.ScreenToWorld(c.display, c.display);
        EXPECT_NEAR(bottomRight.x - topLeft.x, c.visible.x, 1e-3) << c.display.x << "x" << c.display.y;
        EXPECT_NEAR(topLeft.y - bottomRight.y, c.visible.y, 1e-3) << c.display.x << "x" << c.display.y;
        EXPECT_GE(bottomRight.x - topLeft.x, boxWidth - 1e-3);
        EXPECT_GE(topLeft.y - bottomRight.y, 10 - 1e-3);
    }
    // A zoom is still one unit of view size: the box grows by its aspect.
    cam.SetOrthographicSize(6);
    const Vec2 upright{720, 1280};
    EXPECT_NEAR(cam.ScreenToWorld(upright, upright).x - cam.ScreenToWorld({0, 0}, upright).x,
                12 * 16.0f / 9.0f, 1e-3);
}

// A camera that turns upright: on a display taller than wide the world's +x
// runs down the screen and +y to the right, the play area as large as the
// display allows; other shapes see the map as before. Both ways agree.
TEST(Camera, TurningUprightMapsScreenAndWorldBothWays) {
    test::RenderScene rs;
    Object& o = rs.scene().CreateObject("cam");
    o.SetLocalPosition({3, -2, -10});
    Camera& cam = o.AddComponent<Camera>();
    cam.SetOrthographicSize(5);
    cam.SetFitAspect(16.0f / 9.0f);
    cam.SetTurnsUpright(true);
    Camera& plain = rs.scene().CreateObject("plain").AddComponent<Camera>();
    plain.GetObject().SetLocalPosition({3, -2, -10});
    plain.SetOrthographicSize(5);
    plain.SetFitAspect(16.0f / 9.0f);
    struct Case {
        Vec2 display;
        bool turned;
        float perUnit;      // pixels per world unit
        float scale, shift; // the map's place set
    } cases[] = {
        {{1280, 720}, false, 72, 1, 0},       // fills the window, as a camera that never turns
        {{1280, 720}, false, 36, 0.5f, 30},   // a wide map placed: halved, moved down
        {{800, 800}, false, 45, 1, 0},        // square: not upright
        {{720, 1280}, true, 72, 1, 0},        // the wide play area fills the width
        {{412, 915}, true, 41.2f, 1, -37.5f}, // a phone: spare height, shifted up
        {{412, 915}, true, 41.2f * 0.8f, 0.8f, 20},
        {{700, 800}, true, 800 * 9 / 16.0f / 10, 1, 20}, // barely upright: the height holds
        {{1, 3}, true, 0.1f, 1, 0},
    };
    const Vec3 worlds[] = {{3, -2, 0}, {4, -2, 0}, {3, -1, 0}, {-4.5f, 6.25f, 0}, {11.9f, -7.3f, 0}};
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.display.x) + "x" + std::to_string(c.display.y);
        cam.SetUprightPlace(c.scale, c.shift);
        const float shift = c.shift;
        EXPECT_EQ(cam.Turned(c.display), c.turned) << at;
        EXPECT_NEAR(cam.PixelsPerUnit(c.display), c.perUnit, 1e-3f) << at;
        const Vec2 centre = cam.WorldToScreen(worlds[0], c.display);
        EXPECT_NEAR(centre.x, c.display.x / 2, 1e-3f) << at;
        EXPECT_NEAR(centre.y, c.display.y / 2 + shift, 1e-3f) << at;
        // One unit along the world's x and y, on screen.
        const Vec2 x = cam.WorldToScreen(worlds[1], c.display) - centre;
        const Vec2 y = cam.WorldToScreen(worlds[2], c.display) - centre;
        const Vec2 xWay = c.turned ? Vec2{0, 1} : Vec2{1, 0}, yWay = c.turned ? Vec2{1, 0} : Vec2{0, -1};
        EXPECT_NEAR(Distance(x, xWay * c.perUnit), 0, 1e-3f) << at;
        EXPECT_NEAR(Distance(y, yWay * c.perUnit), 0, 1e-3f) << at;
        EXPECT_NEAR(Distance(cam.ScreenUp(c.display), c.turned ? Vec2{-1, 0} : Vec2{0, 1}), 0, 1e-6f) << at;
        for (Vec3 w : worlds) {
            const Vec3 back = cam.ScreenToWorld(cam.WorldToScreen(w, c.display), c.display);
            EXPECT_NEAR(back.x, w.x, 1e-3f) << at;
            EXPECT_NEAR(back.y, w.y, 1e-3f) << at;
        }
        const Vec2 screen{c.display.x * 0.3f, c.display.y * 0.8f};
        EXPECT_NEAR(Distance(cam.WorldToScreen(cam.ScreenToWorld(screen, c.display), c.display), screen), 0,
                    1e-2f)
            << at;
        // The play area's box, upright when turned, stays whole on screen.
        const Vec2 box = cam.FitSize(c.display);
        EXPECT_LE(box.x, c.display.x + 1e-3f) << at;
        EXPECT_LE(box.y, c.display.y + 1e-3f) << at;
        EXPECT_NEAR(c.turned ? box.y / box.x : box.x / box.y, 16.0f / 9.0f, 1e-3f) << at;
        EXPECT_NEAR(c.turned ? box.x : box.y, cam.PixelsPerUnit(c.display) * 10, 1e-3f) << at;
        if (!c.turned && c.scale == 1 && c.shift == 0)
            for (Vec3 w : worlds) {
                EXPECT_EQ(cam.WorldToScreen(w, c.display), plain.WorldToScreen(w, c.display)) << at;
                EXPECT_EQ(cam.PixelsPerUnit(c.display), plain.PixelsPerUnit(c.display)) << at;
            }
    }
}

TEST(Camera, MainIsTheFirstActiveEnabledCamera) {
    test::RenderScene rs;
    EXPECT_EQ(Camera::Main(rs.scene()), nullptr);
    Object& a = rs.scene().CreateObject("a");
    Camera& ca = a.AddComponent<Camera>();
    Object& b = rs.scene().CreateObject("b");
    Camera& cb = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(rs.scene()), &ca);
    a.SetActive(false);
    EXPECT_EQ(Camera::Main(rs.scene()), &cb);
    cb.SetEnabled(false);
    EXPECT_EQ(Camera::Main(rs.scene()), nullptr);
}

// The main camera is kept between frames, not searched: every change of the
// tree that can change the answer must be seen.
TEST(Camera, MainFollowsEveryChangeOfTheTree) {
    test::RenderScene rs;
    Scene& scene = rs.scene();
    Object& a = scene.CreateObject("a");
    Camera& ca = a.AddComponent<Camera>();
    Object& b = scene.CreateObject("b");
    Camera& cb = b.AddComponent<Camera>();
    ASSERT_EQ(Camera::Main(scene), &ca);
    b.SetAsFirstSibling();
    EXPECT_EQ(Camera::Main(scene), &cb) << "moved before a";
    Object& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    b.SetParent(&hidden);
    EXPECT_EQ(Camera::Main(scene), &ca) << "under an inactive parent";
    hidden.SetActive(true);
    EXPECT_EQ(Camera::Main(scene), &ca) << "a comes first again";
    ca.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &cb);
    ca.SetEnabled(true);
    EXPECT_EQ(Camera::Main(scene), &ca);
    Object& c = scene.CreateObject("c");
    c.SetAsFirstSibling();
    Camera& cc = c.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &cc) << "a camera added in front";
    scene.Destroy(c);
    EXPECT_EQ(Camera::Main(scene), &ca) << "destroyed: inactive at once";
    scene.FlushDestroyed();
    EXPECT_EQ(Camera::Main(scene), &ca);
    scene.Destroy(a);
    scene.Destroy(b);
    scene.FlushDestroyed();
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

} // namespace
} // namespace octo
