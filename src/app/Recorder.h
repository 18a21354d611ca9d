#pragma once
// Writes down what enters every step of a game: the pointer samples (in
// screen pixels, each at the step it arrived in), the keys, the window going
// to the background and the screen's size. Played back at the same steps
// from the same start, they give the same game (see Recording.h).
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/GestureScript.h"
#include "platform/input/FrameInput.h"

namespace octo {

class Recorder {
public:
    // `at`: the step's run-clock time, as the script and the bot see it.
    // `screen`: the drawable size the game sees during the step; `scene`:
    // the scene it runs in.
    void Step(double at, const FrameInput& input, Vec2 screen, const std::string& scene);

    // Everything so far as a script: a gesture per press (from press to
    // lift), one per stretch of moves without a press, and the events.
    GestureScript Script() const;
    int64_t Steps() const { return _steps; }
    // The run-clock time of the last step.
    double End() const { return _end; }
    // The screen size of the first step.
    Vec2 FirstScreen() const { return _firstScreen.value_or(Vec2{}); }
    // Every scene a step ran in.
    const std::set<std::string>& Scenes() const { return _scenes; }

private:
    // Times are kept in whole milliseconds, rounded down: steps are about
    // 17 ms apart, so a time read back always falls in its own step.
    struct Open {
        int64_t startMs = 0;
        std::vector<ScriptPoint> path;
        std::vector<int64_t> ms;
        std::string phases;
    };
    void Sample(int64_t ms, const PointerSample& sample);
    void Close();
    static Gesture ToGesture(const Open& open);

    std::vector<Gesture> _gestures;
    std::optional<Open> _open;
    std::vector<ScriptEvent> _events;
    std::optional<Vec2> _firstScreen;
    std::set<std::string> _scenes;
    Vec2 _screen{};
    int64_t _steps = 0;
    double _end = 0;
};

} // namespace octo
