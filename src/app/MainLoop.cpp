#include "app/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/GestureDriver.h"
#include "app/QuitSignals.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace octo {

namespace {
// The run clock sums float steps; within this of a deadline counts as there.
constexpr double kClockTolerance = 1e-6;
} // namespace

MainLoop::MainLoop(Engine& engine, LoopSettings settings, GestureDriver* driver)
    : _engine(engine), _settings(std::move(settings)), _driver(driver) {}

void MainLoop::Stop(std::string error) {
    if (_error.empty()) _error = std::move(error);
    _stopped = true;
}

bool MainLoop::Frame(float unscaledDelta) {
    if (QuitSignalled()) _engine.RequestQuit();
    if (_stopped || _engine.QuitRequested()) return false;
    float scale = _engine.GetTime().Scale();
    if (_driver) {
        // The samples belong to the frame about to run, so the driver sees
        // that frame's time.
        _samples.clear();
        if (!_driver->Advance(_clock.Next(unscaledDelta, scale), _samples)) {
            Stop(_driver->Error());
            return false;
        }
        for (const PointerSample& s : _samples)
            _engine.Input().Feed(s);
    }
    if (_settings.player) {
        _samples.clear();
        _settings.player(_clock.Next(unscaledDelta, scale), _samples);
        for (const PointerSample& s : _samples)
            _engine.Input().Feed(s);
    }
    _engine.Step(unscaledDelta);
    _clock.Advance(unscaledDelta, scale);

    if (!_settings.screenshotPath.empty() && _clock.Now() + kClockTolerance >= _settings.screenshotAt) {
        std::string error;
        if (!_engine.GetDisplay().SaveScreenshot(_settings.screenshotPath, error))
            Stop(_settings.screenshotPath + ": " + error);
        _engine.RequestQuit();
    }
    if (_settings.seconds && _clock.Now() + kClockTolerance >= *_settings.seconds) _engine.RequestQuit();
    return !_stopped && !_engine.QuitRequested();
}

void MainLoop::RunFixed() {
    while (Frame(_settings.fixedDelta)) {
    }
}

void MainLoop::RunPaced() {
    using Clock = std::chrono::steady_clock;
    auto period = [this] {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / _engine.GetTime().TargetFrameRate()));
    };
    Clock::time_point last = Clock::now();
    Clock::time_point deadline = last;
    float delta = 1.0f / static_cast<float>(_engine.GetTime().TargetFrameRate());
    while (Frame(delta)) {
        // Sleep to the next frame's slot; after a long stall start afresh
        // instead of rushing frames to catch up.
        deadline += period();
        Clock::time_point now = Clock::now();
        if (now > deadline + period()) deadline = now;
        WaitUntil(deadline);
        now = Clock::now();
        if (now < deadline) deadline = now; // woken by input: the next slot counts from here
        delta = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, _settings.maxFrameDelta);
        last = now;
    }
}

void MainLoop::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    // While the screen holds still (a menu, a paused game, a dialog waiting)
    // the wait ends early for input, so that the frame answering it is not
    // held back.
    Display& display = _engine.GetDisplay();
    if (display.LastFrameUnchanged())
        display.WaitForInput(
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count());
    else
        std::this_thread::sleep_until(deadline);
}

int MainLoop::Run() {
    if (_settings.fixedStep)
        RunFixed();
    else
        RunPaced();
    if (_settings.onQuitPath) _settings.onQuitPath();
    _engine.Shutdown();
    return _error.empty() ? 0 : 1;
}

} // namespace octo
