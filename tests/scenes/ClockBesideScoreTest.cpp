// The week clock in the top band keeps clear of the score as it gains
// digits, and of the speed buttons, at every window shape (under the score
// where the interface is laid out in rows).
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "scenes/CityHud.h"
#include "ui/PanelRun.h"

namespace octo {
namespace {

using testing::PanelRun;
using testing::Quiet;

// A digit of the bold face is 1425/2048 of the font size wide.
constexpr float kDigitEm = 1425.0f / 2048.0f;

TEST(ClockBesideScore, ClearOfTheScoreAndTheSpeedButtonsWhateverTheScore) {
    for (Vec2 display :
         {Vec2{640, 480}, Vec2{800, 480}, Vec2{1280, 720}, Vec2{2560, 1080}, Vec2{720, 1280}}) {
        PanelRun run(Quiet, display);
        const std::string size = std::to_string(int(display.x)) + "x" + std::to_string(int(display.y));
        Text& score = *run.Find("score").GetComponent<Text>();
        for (const char* shown : {"0", "9999", "99999", "1234567", "2147483647"}) {
            score.SetText(shown);
            run.Run(2 * testing::CityRun::kFrame);
            const Rect face = run.Find("clock").GetComponent<UiRect>()->ScreenRect(display);
            const Rect day = run.Find("clock-day").GetComponent<UiRect>()->ScreenRect(display);
            const Rect label = run.Find("score").GetComponent<UiRect>()->ScreenRect(display);
            const Rect speed = run.Find("speed").GetComponent<UiRect>()->ScreenRect(display);
            const float pixelsPerUnit = label.height / 60; // the label is 60 units high
            const float digits = kDigitEm * score.FontSize() * pixelsPerUnit * std::string(shown).size();
            const float scoreLeft = label.x + label.width - digits;
            const std::string what = size + " score " + shown;
            const Canvas& canvas = *run.Find("Canvas").GetComponent<Canvas>();
            if (HudShapeFor(canvas, display, 1).rows) {
                EXPECT_GT(face.y, label.y + label.height * 0.5f) << what << ": under the score";
                auto apart = [](const Rect& a, const Rect& b) {
                    return a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y ||
                           b.y + b.height < a.y;
                };
                EXPECT_TRUE(apart(face, speed)) << what;
                EXPECT_TRUE(apart(day, speed)) << what;
                EXPECT_GT(face.x, scoreLeft - face.width) << what;
            } else {
                EXPECT_LT(face.x + face.width, scoreLeft) << what;
                EXPECT_LT(day.x + day.width, face.x) << what;
                EXPECT_GT(day.x, speed.x + speed.width) << what;
            }
            EXPECT_GE(day.x, 0) << what;
            EXPECT_LE(face.x + face.width, display.x) << what;
        }
    }
}

} // namespace
} // namespace octo
