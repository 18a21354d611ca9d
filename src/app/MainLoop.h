#pragma once
// Runs engine frames until something ends the run: the window closes, the
// game quits, --seconds pass, the --screenshot is written or the gesture
// script fails. Every end goes through Engine::Shutdown, the normal quit path.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/RunClock.h"
#include "platform/render/Display.h"

namespace octo {

class Engine;
class GestureDriver;

struct LoopSettings {
    // Headless runs step exactly 1/60 s per frame as fast as they can, so a
    // seeded run repeats exactly; windowed runs step by the real frame time.
    bool fixedStep = true;
    float fixedDelta = 1.0f / 60.0f;
    float maxFrameDelta = 1.0f / 20.0f; // a stalled frame must not make the game jump
    std::optional<double> seconds;      // on the run clock
    std::string screenshotPath;         // empty: none
    double screenshotAt = 0;            // on the run clock
    // Another source of pointer samples, called like the driver each frame
    // with the frame's run-clock time (the bot); may be empty.
    std::function<void(double now, std::vector<PointerSample>& out)> player;
    // Called when the frames are over, before the quit path saves.
    std::function<void()> onQuitPath;
};

class MainLoop {
public:
    // `driver` is observed and may be null (no script).
    MainLoop(Engine& engine, LoopSettings settings, GestureDriver* driver = nullptr);

    // Runs frames until the run ends, then shuts the engine down. Returns the
    // process exit code: 0, or 1 after an error (see Error()).
    int Run();

    // One frame of `unscaledDelta` seconds. False when the run is over.
    bool Frame(float unscaledDelta);

    const RunClock& Clock() const { return _clock; }
    const std::string& Error() const { return _error; }

private:
    void RunFixed();
    void RunPaced();
    void WaitUntil(std::chrono::steady_clock::time_point deadline);
    void Stop(std::string error);

    Engine& _engine;
    LoopSettings _settings;
    GestureDriver* _driver;
    RunClock _clock;
    std::vector<PointerSample> _samples;
    std::string _error;
    bool _stopped = false;
};

} // namespace octo
