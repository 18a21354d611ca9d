// The score label, the stored total and the printed total follow the score.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/progress/TotalScore.h"
#include "game/progress/UserProgress.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Text.h"
#include "platform/store/KeyValueStore.h"
#include "ui/ScoreCounter.h"

namespace octo {
namespace {

// A frame in which trains leave many stations scores many points at once: the
// total is stored at each, and the label and the printed line follow the last
// of them once, at the frame's end; a frame without a change prints nothing.
TEST(ScoreCounter, PointsOfAFrameShowStoreAndPrintTheirLastTotalOnce) {
    ScopedLogThreshold info(LogLevel::Info);
    Engine engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1});
    WriteTotalScore(engine.Store(), 100);
    std::unique_ptr<UserProgress> owned = UserProgress::Load(engine);
    UserProgress& progress = *owned;
    Text* label = nullptr;
    engine.RegisterScene("t", [&label, &progress](Scene& scene) {
        Object& score = scene.CreateObject("Score");
        label = &score.AddComponent<Text>();
        score.AddComponent<ScoreCounter>().Progress = &progress;
    });
    engine.LoadScene("t");
    engine.Step(1 / 60.f);

    ::testing::internal::CaptureStdout();
    for (int point = 1; point <= 40; ++point)
        progress.SetScore(point);
    EXPECT_EQ(ReadTotalScore(engine.Store()), 140);
    EXPECT_EQ(label->GetText(), "0"); // nothing shown before the frame ends
    engine.Step(1 / 60.f);
    engine.Step(1 / 60.f);
    progress.SetScore(41);
    engine.Step(1 / 60.f);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "140\n141\n");
    EXPECT_EQ(label->GetText(), "41");
    EXPECT_EQ(ReadTotalScore(engine.Store()), 141);

    // A point scored after the last frame's end is printed on the way out.
    ::testing::internal::CaptureStdout();
    progress.SetScore(42);
    engine.Shutdown();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "142\n");
    owned.reset();
}

} // namespace
} // namespace octo
