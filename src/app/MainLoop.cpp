#include "app/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/GestureDriver.h"
#include "app/QuitSignals.h"
#include "app/Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/web/WebPage.h"

namespace octo {

namespace {
// The run clock sums float steps; within this of a deadline counts as there.
constexpr double kClockTolerance = 1e-6;
} // namespace

MainLoop::MainLoop(Engine& engine, LoopSettings settings, GestureDriver* driver)
    : _engine(engine), _settings(std::move(settings)), _driver(driver),
      _accumulator(_settings.maxFrameDelta) {}

void MainLoop::Stop(std::string error) {
    if (_error.empty()) _error = std::move(error);
    _stopped = true;
}

bool MainLoop::Over() const {
    return _stopped || _engine.QuitRequested();
}

double MainLoop::Rate() const {
    const float scale = _engine.GetTime().Scale();
    return (scale > 0 ? scale : 1.0) * _viewingRate;
}

void MainLoop::TakeReplayControls(FrameInput& input) {
    for (const WindowEvent& e : input.window) {
        if (e.kind != WindowEvent::Kind::KeyDown) continue;
        switch (e.key) {
        case Key::Space:
            if (_viewingRate > 0) {
                _viewingRateBeforePause = _viewingRate;
                _viewingRate = 0;
            } else {
                _viewingRate = _viewingRateBeforePause;
            }
            break;
        case Key::Digit1:
        case Key::Digit2:
            _viewingRate = _viewingRateBeforePause = e.key == Key::Digit1 ? 1 : 2;
            break;
        case Key::Escape:
            input.quit = true;
            break;
        case Key::F11:
            _engine.GetDisplay().ToggleFullscreen();
            break;
        case Key::M:
            break;
        }
    }
    input.pointer.clear();
    input.window.clear();
}

bool MainLoop::Frame(float realDelta) {
    if (QuitSignalled() && !Over()) {
        _endedFromOutside = true;
        _engine.RequestQuit();
    }
    if (Over()) return false;
    FrameInput polled;
    _engine.PollDisplay(polled);
    if (_settings.replay) TakeReplayControls(polled);
    if (polled.quit) {
        _endedFromOutside = true;
        _engine.RequestQuit();
        return false;
    }
    _pending.Append(std::move(polled));
    _accumulator.Add(realDelta);
    ++_frames;
    _drewLastFrame = false;
    while (!Over() && _accumulator.Take(Rate())) {
        const float scale = _engine.GetTime().Scale();
        // Only the frame's last step is drawn. A step that changes the speed
        // ends the frame's steps, since how many more fit has changed.
        const bool last = !_accumulator.Fits(Rate());
        _drewLastFrame = _drewLastFrame || last;
        if (!Step(_pending, last)) break;
        if (_engine.GetTime().Scale() != scale) break;
    }
    return !Over();
}

bool MainLoop::Step(FrameInput& input, bool draw) {
    const float scale = _engine.GetTime().Scale();
    const float delta = StepAccumulator::UnscaledStep(scale);
    // The samples belong to the step about to run, so the script and the bot
    // see that step's time.
    const double now = _clock.Next(delta, scale);
    _stepInput.Clear();
    if (_driver) {
        if (!_driver->Advance(now, _stepInput.pointer)) {
            Stop(_driver->Error());
            return false;
        }
        std::optional<Vec2> screen;
        _driver->TakeEvents(now, _stepInput.window, screen);
        if (screen) _engine.GetDisplay().FixSize(*screen);
    }
    if (_settings.player) _settings.player(now, _stepInput.pointer);
    _stepInput.Append(std::move(input));
    input.Clear();
    if (_settings.recorder) {
        static const std::string kNoScene;
        Scene* scene = _engine.ActiveScene();
        _settings.recorder->Step(now, _stepInput, _engine.GetDisplay().Size(),
                                 scene ? scene->Name() : kNoScene);
    }

    const bool shot = !_settings.screenshotPath.empty() && now + kClockTolerance >= _settings.screenshotAt;
    _engine.Step(delta, _stepInput, draw || shot);
    _clock.Advance(delta, scale);
    ++_steps;

    if (shot) {
        std::string error;
        if (!_engine.GetDisplay().SaveScreenshot(_settings.screenshotPath, error))
            Stop(_settings.screenshotPath + ": " + error);
        _engine.RequestQuit();
    }
    if (_settings.seconds && _clock.Now() + kClockTolerance >= *_settings.seconds) _engine.RequestQuit();
    return !Over();
}

void MainLoop::RunFixed() {
    while (Frame(_settings.fixedDelta)) {
    }
}

bool MainLoop::PacedFrame() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    // The first frame steps one frame's worth: there is no previous one.
    float delta = 1.0f / static_cast<float>(_engine.GetTime().TargetFrameRate());
    if (_lastPaced)
        delta = std::clamp(std::chrono::duration<float>(now - *_lastPaced).count(), 0.0f,
                           _settings.maxFrameDelta);
    _lastPaced = now;
    return Frame(delta);
}

void MainLoop::RunPaced() {
    using Clock = std::chrono::steady_clock;
    auto period = [this] {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / _engine.GetTime().TargetFrameRate()));
    };
    Clock::time_point deadline = Clock::now();
    while (PacedFrame()) {
        // Sleep to the next frame's slot; after a long stall start afresh
        // instead of rushing frames to catch up.
        deadline += period();
        Clock::time_point now = Clock::now();
        if (now > deadline + period()) deadline = now;
        WaitUntil(deadline);
        now = Clock::now();
        if (now < deadline) deadline = now; // woken by input: the next slot counts from here
    }
}

void MainLoop::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    // While the screen holds still (a menu, a paused game, a dialog waiting,
    // a frame too short for a step) the wait ends early for input, so that
    // the frame answering it is not held back.
    Display& display = _engine.GetDisplay();
    if (display.LastFrameUnchanged() || !_drewLastFrame)
        display.WaitForInput(
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count());
    else
        std::this_thread::sleep_until(deadline);
}

// The browser calls a frame at each display refresh; the page is never
// blocked. Run() does not return there: the quit path runs when the frames end.
void MainLoop::RunInBrowser() {
    web::RunFrames([this] { return _settings.fixedStep ? Frame(_settings.fixedDelta) : PacedFrame(); },
                   [this] { Finish(); });
}

void MainLoop::Finish() {
    if (_settings.onQuitPath) _settings.onQuitPath();
    _engine.Shutdown();
}

int MainLoop::Run() {
    if (web::InBrowser())
        RunInBrowser();
    else if (_settings.fixedStep)
        RunFixed();
    else
        RunPaced();
    Finish();
    return _error.empty() ? 0 : 1;
}

} // namespace octo
