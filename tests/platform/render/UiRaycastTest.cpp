#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/render/UiRaycast.h"
#include "platform/render/UiRect.h"

namespace octo {
namespace {

Object& Box(Object& parent, const char* name, Vec2 centre, Vec2 size) {
    Object& o = parent.CreateChild(name);
    UiRect& r = o.AddComponent<UiRect>();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetAnchoredPosition(centre);
    r.SetSizeDelta(size);
    return o;
}

// Reference 1920x1080 on a display of the same size: reference units are pixels
// (but y up, so screen y = 1080 - y).
struct RaycastFixture : ::testing::Test {
    test::RenderScene rs;
    Object& canvas = rs.scene().CreateObject("canvas");
    void SetUp() override { canvas.AddComponent<Canvas>(); }
    Object* Hit(float x, float yUp) { return RaycastUi(rs.scene(), {x, 1080 - yUp}); }
};

TEST_F(RaycastFixture, TopmostTargetWins) {
    Object& back = Box(canvas, "back", {500, 500}, {400, 400});
    back.AddComponent<Image>();
    Object& front = Box(canvas, "front", {500, 500}, {100, 100});
    front.AddComponent<Image>();
    // Placed in back's rect (300..700): centred at 600, 600; drawn after back, before front.
    Object& child = Box(back, "child of back", {300, 300}, {100, 100});
    child.AddComponent<Image>();

    EXPECT_EQ(Hit(500, 500), &front);
    EXPECT_EQ(Hit(680, 680), &back);
    EXPECT_EQ(Hit(600, 600), &child);
    EXPECT_EQ(Hit(100, 100), nullptr);

    front.SetSiblingIndex(0); // now drawn first, under back
    EXPECT_EQ(Hit(500, 500), &back);
}

TEST_F(RaycastFixture, SkipsNonTargetsAndInactiveElements) {
    Object& back = Box(canvas, "back", {500, 500}, {400, 400});
    back.AddComponent<Image>();
    Object& label = Box(canvas, "label", {500, 500}, {100, 100});
    label.AddComponent<Text>("3"); // labels are not targets by default
    EXPECT_EQ(Hit(500, 500), &back);
    label.GetComponent<Text>()->SetRaycastTarget(true);
    EXPECT_EQ(Hit(500, 500), &label);
    label.SetActive(false);
    EXPECT_EQ(Hit(500, 500), &back);

    Object& decor = Box(canvas, "decor", {500, 500}, {100, 100});
    decor.AddComponent<Image>().SetRaycastTarget(false);
    EXPECT_EQ(Hit(500, 500), &back);
    decor.AddComponent<Button>(); // a button makes the element a target
    EXPECT_EQ(Hit(500, 500), &decor);
    decor.GetComponent<Button>()->SetEnabled(false);
    EXPECT_EQ(Hit(500, 500), &back);

    back.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Hit(500, 500), nullptr);
}

TEST_F(RaycastFixture, CanvasSortOrderPutsOneInterfaceOverAnother) {
    Object& a = Box(canvas, "a", {500, 500}, {100, 100});
    a.AddComponent<Image>();
    Object& overlay = rs.scene().CreateObject("overlay");
    overlay.AddComponent<Canvas>().SetSortOrder(-1); // drawn first: under the main canvas
    Object& b = Box(overlay, "b", {500, 500}, {100, 100});
    b.AddComponent<Image>();
    EXPECT_EQ(Hit(500, 500), &a);
    overlay.GetComponent<Canvas>()->SetSortOrder(1);
    EXPECT_EQ(Hit(500, 500), &b);
}

// The interface's canvases are kept between frames: a canvas that is turned
// off, hidden, added or destroyed is seen at once.
TEST_F(RaycastFixture, CanvasesFollowEveryChangeOfTheTree) {
    Object& a = Box(canvas, "a", {500, 500}, {100, 100});
    a.AddComponent<Image>();
    EXPECT_EQ(Hit(500, 500), &a);
    Object& overlay = rs.scene().CreateObject("overlay");
    EXPECT_EQ(Hit(500, 500), &a);
    Canvas& over = overlay.AddComponent<Canvas>();
    over.SetSortOrder(1);
    Object& b = Box(overlay, "b", {500, 500}, {100, 100});
    b.AddComponent<Image>();
    EXPECT_EQ(Hit(500, 500), &b) << "a canvas added on top";
    over.SetEnabled(false);
    EXPECT_EQ(Hit(500, 500), &a) << "turned off";
    over.SetEnabled(true);
    overlay.SetActive(false);
    EXPECT_EQ(Hit(500, 500), &a) << "hidden";
    overlay.SetActive(true);
    EXPECT_EQ(Hit(500, 500), &b);
    canvas.GetComponent<Canvas>()->SetSortOrder(2);
    EXPECT_EQ(Hit(500, 500), &a) << "sort order changed alone";
    rs.scene().Destroy(canvas);
    rs.scene().FlushDestroyed();
    EXPECT_EQ(Hit(500, 500), &b) << "destroyed";
}

} // namespace
} // namespace octo
