// An interrupted run (Ctrl-C, a system shutdown) ends through the normal quit
// path instead of killing the process, so the game in progress is saved.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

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
    const Subscription quit = engine.ApplicationQuitting().Subscribe([&] { ++quits; });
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

// A frame that never ends (a loop in the game) cannot hold the process: the
// watchdog ends it after its grace, as a kill would. The save grace is long
// enough that only the short one can end the child before the suite's
// per-test timeout; no clock is read here, the machine may be slow.
TEST(QuitSignals, AStuckFrameStillEndsAfterTheGrace) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstallQuitSignals();
        QuitWatchdog watchdog(std::chrono::milliseconds(200), std::chrono::hours(1));
        std::raise(SIGTERM);
        for (;;) // the stuck frame
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << "ended by the watchdog";
}

} // namespace
} // namespace octo
