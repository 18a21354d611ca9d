#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"

namespace octo {
namespace {

struct ButtonFixture : ::testing::Test {
    test::RenderScene rs;
    Object& obj = rs.scene().CreateObject("button");
    Image& image = obj.AddComponent<Image>("rounded-rect", Rgba{0.2f, 0.4f, 0.8f, 1});
    Button& button = obj.AddComponent<Button>();
    int clicks = 0;
    SubscriptionId sub = button.OnClick().Subscribe([this] { ++clicks; });
    void TearDown() override { button.OnClick().Unsubscribe(sub); }
};

TEST_F(ButtonFixture, ClickNeedsAPressAndAReleaseInside) {
    button.HandlePointerUp(true); // release without a press
    EXPECT_EQ(clicks, 0);
    button.HandlePointerDown();
    EXPECT_TRUE(button.IsPressed());
    button.HandlePointerUp(false); // dragged off before release
    EXPECT_EQ(clicks, 0);
    button.HandlePointerDown();
    button.HandlePointerUp(true);
    EXPECT_EQ(clicks, 1);
    button.HandlePointerDown();
    button.CancelPress();
    button.HandlePointerUp(true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, DisabledButtonsDoNotClickAndLookDisabled) {
    button.SetColors(Rgba::White(), Rgba{0.5f, 0.5f, 0.5f, 1}, Rgba{1, 1, 1, 0.4f});
    button.HandlePointerDown();
    EXPECT_EQ(image.Tint(), (Rgba{0.5f, 0.5f, 0.5f, 1}));
    button.SetInteractable(false); // taken away mid-press
    button.HandlePointerUp(true);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.Tint(), (Rgba{1, 1, 1, 0.4f}));
    EXPECT_EQ(image.Color(), (Rgba{0.2f, 0.4f, 0.8f, 1})); // the game's colour is untouched
    button.HandlePointerDown();
    button.HandlePointerUp(true);
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    EXPECT_EQ(image.Tint(), Rgba::White());
    obj.SetActive(false);
    button.HandlePointerDown();
    button.HandlePointerUp(true);
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace octo
