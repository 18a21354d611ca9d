// An interrupted run (Ctrl-C, a system shutdown) ends through the normal quit
// path instead of killing the process, so the game in progress is saved.
#include <gtest/gtest.h>

#include <csignal>

#include "app/MainLoop.h"
#include "app/QuitSignals.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

TEST(QuitSignals, AnInterruptEndsTheRunThroughTheQuitPath) {
    Engine engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1});
    int quits = 0;
    engine.ApplicationQuitting().Subscribe([&] { ++quits; });
    engine.RegisterScene("s", [](Scene&) {});
    engine.LoadScene("s");
    MainLoop loop(engine, LoopSettings{});
    ASSERT_TRUE(loop.Frame(1 / 60.f));

    InstallQuitSignals();
    std::raise(SIGINT);
    EXPECT_TRUE(QuitSignalled());
    EXPECT_FALSE(loop.Frame(1 / 60.f));
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(quits, 1);
}

} // namespace
} // namespace octo
