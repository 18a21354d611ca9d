/*
 * Builds small scenes and checks the draw list made from them: the order of the commands, their
 * corners in pixels, the split between world and interface, and the clear colour. A shared fixture
 * supplies a headless 1280 by 720 scene with a camera and the sprite library; each test adds its
 * objects, builds the list and reads the commands. The commands point back at scene objects, so a
 * list is only read while its scene lives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"

namespace octo {
namespace {

// Members are initialised in the order they are declared, so rs must stay above cam, whose object
// is created in that scene. GoogleTest makes a new fixture for each test, so no objects carry
// over.
struct DrawListFixture : ::testing::Test {
    test::RenderScene rs{1280, 720};
    SpriteLibrary sprites;
    Object& cam = rs.scene().CreateObject("camera");
    void SetUp() override {
        // The orthographic size is half the visible height: 720 / (2 * 4) = 90, the scale behind
        // the pixel values expected below.
        Camera& c = cam.AddComponent<Camera>();
        c.SetOrthographicSize(4); // 90 px per unit
        c.SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    }
    // worldZ goes into the object's position and z into the renderer; their sum is the key the
    // order is sorted by. The position is local, so it equals the world z only while the parents
    // add none.
    Object& Sprite(const std::string& name, float worldZ, float z = 0, Object* parent = nullptr) {
        Object& o = rs.scene().CreateObject(name, parent);
        o.SetLocalPosition({0, 0, worldZ});
        o.AddComponent<SpriteRenderer>("circle").SetZ(z);
        return o;
    }
    std::vector<std::string> Order() {
        DrawList list;
        BuildDrawList(rs.scene(), {1280, 720}, sprites, list);
        std::vector<std::string> names;
        for (const DrawCommand& c : list.commands)
            names.push_back(c.source->Name());
        return names;
    }
};

TEST_F(DrawListFixture, FarToNearBySortKeyThenSceneOrder) {
    Sprite("front", -5);
    Sprite("back", 3);
    Sprite("tie-a", 0);
    Sprite("tie-b", 0);
    Object& parent = Sprite("z-offset", 0, 2); // key 2: behind the ties
    Sprite("child", 1, -3, &parent);           // world z 1 + Z -3 = -2
    // The keys are 3, 2, 0, 0, -2 and -5, the largest drawn first. The child comes after both ties
    // although its parent comes before them, so the hierarchy doesn't group commands in the world.
    EXPECT_EQ(Order(), (std::vector<std::string>{"back", "z-offset", "tie-a", "tie-b", "child", "front"}));
    // The child was never switched off itself, yet it leaves the list along with its parent.
    parent.SetActive(false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"back", "tie-a", "tie-b", "front"}));
}

TEST_F(DrawListFixture, WorldQuadsFollowTransformAndPivot) {
    Object& bar = rs.scene().CreateObject("bar");
    bar.SetLocalPosition({1, 0, 0});
    bar.SetLocalRotation(Quat::FromZ(90));
    // The scale makes the 1 by 1 sprite 2 by 0.5 units, which is 180 by 45 pixels.
    bar.SetLocalScale({2, 0.5f, 1});
    bar.AddComponent<SpriteRenderer>("bar", Rgba::White(), Vec2{1, 1});
    DrawList list;
    BuildDrawList(rs.scene(), {1280, 720}, sprites, list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.clearColor, (Rgba{0.1f, 0.2f, 0.3f, 1}));
    const DrawCommand& c = list.commands[0];
    // The bar starts at its origin (pivot x = 0) and runs 2 units up (+x turned 90 degrees).
    const Vec2 expected[4] = {
        {640 + 90 + 22.5f, 360}, {640 + 90 + 22.5f, 180}, {640 + 90 - 22.5f, 180}, {640 + 90 - 22.5f, 360}};
    // Corners run bottom-left, bottom-right, top-right, top-left in the sprite's own frame. Corner
    // 0 is (0, -0.25) there; the quarter turn makes it (0.25, 0), so it lies 22.5 pixels right of
    // 730.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c.corners[i].x, expected[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(c.corners[i].y, expected[i].y, 1e-3) << "corner " << i;
    }
}

TEST_F(DrawListFixture, InterfaceDrawsAfterTheWorldInHierarchyOrder) {
    Sprite("far", 0);
    // The timer has an Image but no canvas above it, so it counts as part of the world. Its Z of
    // -1 puts it after "far", whose key is 0.
    Object& timer = rs.scene().CreateObject("timer");
    Image& fill = timer.AddComponent<Image>("fill-circle");
    fill.SetFillMethod(FillMethod::Radial360);
    fill.SetFillAmount(0.25f);
    fill.SetZ(-1);
    Object& canvas = rs.scene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    Object& panel = canvas.CreateChild("panel");
    panel.AddComponent<UiRect>();
    panel.AddComponent<Image>();
    Object& label = panel.CreateChild("label");
    label.AddComponent<UiRect>();
    label.AddComponent<Text>("12", 40).SetBold(true);
    // An empty text yields no command, which is why four are expected below and not five.
    Object& empty = canvas.CreateChild("empty label");
    empty.AddComponent<Text>("");

    DrawList list;
    BuildDrawList(rs.scene(), {1280, 720}, sprites, list);
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.worldCount, 2u);
    EXPECT_EQ(list.commands[1].source, &timer);
    EXPECT_EQ(list.commands[1].fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(list.commands[1].fillAmount, 0.25f);
    EXPECT_EQ(list.commands[2].source, &panel);
    EXPECT_EQ(list.commands[3].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(*list.commands[3].name, "12");
    // 40 * 720 / 1080 is about 26.67 pixels.
    EXPECT_NEAR(list.commands[3].fontPixels, 40 * 720 / 1080.0f, 1e-3); // canvas scale
    EXPECT_TRUE(list.commands[3].bold);
}

TEST_F(DrawListFixture, WithoutACameraOnlyTheInterfaceDraws) {
    Sprite("world", 0);
    Object& canvas = rs.scene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    canvas.CreateChild("img").AddComponent<Image>();
    // The sprite stays active but has no camera to be seen through. The clear colour falls back to
    // black as well, since the background belonged to that camera.
    cam.SetActive(false);
    DrawList list;
    BuildDrawList(rs.scene(), {1280, 720}, sprites, list);
    EXPECT_EQ(list.worldCount, 0u);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.clearColor, Rgba::Black());
}

} // namespace
} // namespace octo
