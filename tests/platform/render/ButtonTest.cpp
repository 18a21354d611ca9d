#include <gtest/gtest.h>

#include <cmath>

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
    Subscription sub = button.OnClick().Subscribe([this] { ++clicks; });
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

float Brightness(Rgba c) {
    return c.r + c.g + c.b;
}

// Each state must read on a light face and on an ink-dark one alike: the
// mouse resting on it lightens it, holding it moves it further (darker on a
// light face, lighter on a dark one), and leaving gives the colour back.
TEST(ButtonLooks, HoverAndPressReadOnLightAndDarkFaces) {
    for (Rgba face :
         {Rgba{0.0f, 0.45f, 0.70f, 1}, Rgba{0.16f, 0.17f, 0.20f, 1}, Rgba{0.40f, 0.43f, 0.48f, 1}}) {
        test::RenderScene rs;
        Object& obj = rs.scene().CreateObject("button");
        Image& image = obj.AddComponent<Image>("rounded-rect", face);
        Button& button = obj.AddComponent<Button>();
        const Rgba normal = image.DrawColor();
        button.HandlePointerEnter();
        const Rgba hover = image.DrawColor();
        EXPECT_GT(Brightness(hover), Brightness(normal) + 0.1f) << "hover on " << face.r;
        button.HandlePointerDown();
        const Rgba pressed = image.DrawColor();
        EXPECT_GT(std::abs(Brightness(pressed) - Brightness(hover)), 0.1f) << "press on " << face.r;
        EXPECT_GT(std::abs(Brightness(pressed) - Brightness(normal)), 0.1f) << "press on " << face.r;
        button.HandlePointerUp(true);
        EXPECT_EQ(image.DrawColor(), hover); // the mouse is still on it
        button.HandlePointerExit();
        EXPECT_EQ(image.DrawColor(), normal);
        EXPECT_EQ(image.Color(), face); // the game's colour is untouched
        // A button that takes no taps does not answer the mouse either.
        button.SetInteractable(false);
        const Rgba disabled = image.DrawColor();
        button.HandlePointerEnter();
        EXPECT_EQ(image.DrawColor(), disabled);
    }
}

} // namespace
} // namespace octo
