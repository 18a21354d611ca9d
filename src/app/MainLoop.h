#pragma once
// Runs engine frames until something ends the run: the window closes, the
// game quits, --seconds pass, the --screenshot is written or the gesture
// script fails. Every end goes through Engine::Shutdown, the normal quit path.
//
// The rules advance in fixed steps (StepAccumulator), apart from drawing: a
// frame runs as many steps as the real time since the last frame asks, and
// draws once, after its last step. Headless frames are exactly 1/60 s of
// real time, so they run one step at normal speed and two at double speed,
// as a window does.
//
// A window rests while nothing can change until input arrives (the engine is
// Still: a paused game or a dialog waiting, shown and settled): its frames
// run rest steps, which move the clocks on as steps would and do nothing
// else, and between them the loop waits for input. The first input, a
// window that must be drawn again, a script's gesture or key, or the end of
// --seconds gets a real step. Rest steps are steps like any other for the
// run clock, a recording and Steps(), so a replay that runs them in full
// meets everything at the same steps.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/FixedStep.h"
#include "app/RunClock.h"
#include "platform/input/FrameInput.h"
#include "platform/render/Display.h"

namespace octo {

class Engine;
class GestureDriver;
class Recorder;

struct LoopSettings {
    // Headless runs take frames of exactly 1/60 s as fast as they can;
    // windowed runs take frames as real time passes.
    bool fixedStep = true;
    float fixedDelta = StepAccumulator::kStep;
    float maxFrameDelta = 1.0f / 20.0f; // a stalled frame must not make the game jump
    std::optional<double> seconds;      // on the run clock
    std::string screenshotPath;         // empty: none
    double screenshotAt = 0;            // on the run clock
    // Another source of pointer samples, called like the driver each step
    // with the step's run-clock time (the bot); may be empty.
    std::function<void(double now, std::vector<PointerSample>& out)> player;
    // Sees what enters every step (a recording); may be null.
    Recorder* recorder = nullptr;
    // A replay: the window's own pointer and keys never reach the game (the
    // recording's do); Space pauses the replay, 1 and 2 set its speed and
    // Escape ends it.
    bool replay = false;
    // Called when the frames are over, before the quit path saves.
    std::function<void()> onQuitPath;
    // The real time a windowed run is paced by; empty: the steady clock.
    std::function<std::chrono::steady_clock::time_point()> realTime;
};

class MainLoop {
public:
    // `driver` is observed and may be null (no script).
    MainLoop(Engine& engine, LoopSettings settings, GestureDriver* driver = nullptr);

    // Runs frames until the run ends, then shuts the engine down. Returns the
    // process exit code: 0, or 1 after an error (see Error()).
    int Run();

    // One frame after `realDelta` seconds of real time: the display's input,
    // then the steps that fit. False when the run is over.
    bool Frame(float realDelta);

    // One frame stepped by the real time since the previous one (at most
    // maxFrameDelta): the body of a windowed run, whoever paces it (the
    // native loop below, or the browser's display refresh).
    bool PacedFrame();

    const RunClock& Clock() const { return _clock; }
    const std::string& Error() const { return _error; }
    // Steps run so far (rest steps among them), and frames.
    long Steps() const { return _steps; }
    long Frames() const { return _frames; }
    // Rest steps run so far.
    long RestSteps() const { return _restSteps; }
    // Whether the last frame left the game resting: until something arrives,
    // the next frames only run rest steps.
    bool Resting() const { return _resting; }
    // How long a resting window waits for input before its next frame: to
    // the script's next gesture or key or the end of --seconds, and at most
    // kLongestRest, so that a quit signal is heard in time.
    double RestWait() const;
    static constexpr double kLongestRest = 0.1;
    // The window was closed (or, in a replay, Escape pressed) or a quit
    // signal came: the run did not end by itself.
    bool EndedFromOutside() const { return _endedFromOutside; }

private:
    void RunFixed();
    void RunPaced();
    void WaitUntil(std::chrono::steady_clock::time_point deadline);
    // One step of the rules with `input` (the display's, or nothing) added to
    // the script's and the bot's. False when the run is over.
    bool Step(FrameInput& input, bool draw);
    // A step that stands in for one in which nothing could happen.
    void Rest();
    // Whether the game rests now: still, and nothing waits to enter.
    bool CanRest() const;
    // Whether the script or --seconds has something for the step about to run.
    bool DueNext() const;
    std::chrono::steady_clock::time_point RealNow() const;
    bool Over() const;
    void TakeReplayControls(FrameInput& input);
    // Game seconds per real second of the next step.
    double Rate() const;
    void RunInBrowser();
    void Finish();
    void Stop(std::string error);

    Engine& _engine;
    LoopSettings _settings;
    GestureDriver* _driver;
    RunClock _clock;
    StepAccumulator _accumulator;
    FrameInput _pending; // polled, waiting for the next step
    FrameInput _stepInput;
    double _viewingRate = 1; // a replay's speed, 0 while it pauses
    double _viewingRateBeforePause = 1;
    long _steps = 0;
    long _frames = 0;
    long _restSteps = 0;
    bool _resting = false;
    Vec2 _stepScreen{};          // the display's size in the last full step
    bool _drewLastFrame = false; // a frame without a step draws nothing new
    std::string _error;
    bool _stopped = false;
    bool _endedFromOutside = false;
    std::optional<std::chrono::steady_clock::time_point> _lastPaced; // none before the first paced frame
};

} // namespace octo
