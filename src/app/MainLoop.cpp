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
    // After a frame that left the game resting, the time since then passed
    // with nothing to do: its steps are rest steps, up to the one that takes
    // what has arrived or comes due.
    bool resting = _resting;
    if (resting)
        _accumulator.AddAll(realDelta);
    else
        _accumulator.Add(realDelta);
    ++_frames;
    _drewLastFrame = false;
    while (!Over() && _accumulator.Take(Rate())) {
        if (resting) {
            // Input goes to the frame's last step, as it would have without the rest.
            const bool nothingArrived = _pending.Empty() || _accumulator.Fits(Rate());
            if (nothingArrived && CanRest() && !DueNext()) {
                Rest();
                continue;
            }
            resting = false;
            _accumulator.Bound(); // from here steps cost again: as after a stall
        }
        const float scale = _engine.GetTime().Scale();
        // Only the frame's last step is drawn. A step that changes the speed
        // ends the frame's steps, since how many more fit has changed.
        const bool last = !_accumulator.Fits(Rate());
        _drewLastFrame = _drewLastFrame || last;
        if (!Step(_pending, last)) break;
        if (_engine.GetTime().Scale() != scale) break;
    }
    _resting = !Over() && _pending.Empty() && CanRest();
    return !Over();
}

bool MainLoop::CanRest() const {
    // Headless runs take every step in full: they are the reference a
    // replay is checked against, and nothing waits for them.
    // A new size (a window or a page resized, with or without an event
    // saying so) needs a step to lay the screen out again.
    const Display& display = _engine.GetDisplay();
    return !_settings.fixedStep && !_settings.player && _engine.Still() && !display.NeedsFrame() &&
           display.Size() == _stepScreen;
}

bool MainLoop::DueNext() const {
    const double next =
        _clock.Next(StepAccumulator::UnscaledStep(_engine.GetTime().Scale()), _engine.GetTime().Scale());
    if (_driver && _driver->DueBy(next)) return true;
    if (_settings.seconds && next + kClockTolerance >= *_settings.seconds) return true;
    return !_settings.screenshotPath.empty() && next + kClockTolerance >= _settings.screenshotAt;
}

void MainLoop::Rest() {
    const float scale = _engine.GetTime().Scale();
    const float delta = StepAccumulator::UnscaledStep(scale);
    const double now = _clock.Next(delta, scale);
    if (_settings.recorder) {
        static const std::string kNoScene;
        _stepInput.Clear();
        Scene* scene = _engine.ActiveScene();
        _settings.recorder->Step(now, _stepInput, _engine.GetDisplay().Size(),
                                 scene ? scene->Name() : kNoScene);
    }
    _engine.Rest(delta);
    _clock.Advance(delta, scale);
    ++_steps;
    ++_restSteps;
}

double MainLoop::RestWait() const {
    double wait = kLongestRest;
    // Run-clock seconds to real ones: a paused game's clock follows real
    // time, a replay's at its viewing speed; the real time already gathered
    // for the next steps counts.
    const double rate = Rate();
    auto until = [&](double at) {
        if (rate > 0)
            wait = std::min(wait, std::max(0.0, (at - _clock.Now()) / rate - _accumulator.Pending()));
    };
    if (_driver)
        if (std::optional<double> next = _driver->NextAt()) until(*next);
    if (_settings.seconds) until(*_settings.seconds);
    return wait;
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
    _stepScreen = _engine.GetDisplay().Size();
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

std::chrono::steady_clock::time_point MainLoop::RealNow() const {
    return _settings.realTime ? _settings.realTime() : std::chrono::steady_clock::now();
}

bool MainLoop::PacedFrame() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = RealNow();
    // The first frame steps one frame's worth: there is no previous one.
    float delta = 1.0f / static_cast<float>(_engine.GetTime().TargetFrameRate());
    // A rest is counted in full, but a gap far longer than a rest's wait
    // (the process stopped, the machine asleep) is a stall like any other.
    const float longest =
        _resting ? static_cast<float>(kLongestRest) + _settings.maxFrameDelta : _settings.maxFrameDelta;
    if (_lastPaced)
        delta = std::clamp(std::chrono::duration<float>(now - *_lastPaced).count(), 0.0f, longest);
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
        if (_resting) {
            // Nothing can change until something arrives: wait for it, and
            // count the next frame's slot from the wake.
            _engine.GetDisplay().WaitForInput(RestWait());
            deadline = Clock::now();
            continue;
        }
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
