#pragma once
// Plays a gesture script as pointer samples, one frame at a time. It reads no
// clock: the caller passes the game time of each frame, so it runs the same in
// a window, headless and in tests.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GestureScript.h"
#include "platform/render/Display.h"

namespace octo {

// Finds where a script point is on screen (pixels, origin top-left) at the
// moment it is needed; nothing and a reason ("unknown station 7") if it
// cannot be found. Nothing without a reason: the point exists but cannot be
// touched now (a hidden button); the gesture then does nothing, as a player's
// tap on a button that is not shown does nothing.
using PointResolver = std::function<std::optional<Vec2>(const ScriptPoint&, std::string& error)>;

class GestureDriver {
public:
    GestureDriver(GestureScript script, PointResolver resolver);

    // Appends the samples of the frame whose game time is `now` (seconds,
    // never decreasing). A gesture presses on the first frame at or after its
    // `at`, sends one move per frame while it travels, sends nothing while it
    // rests, and lifts on the first frame at or after at + duration + hold,
    // but never in the frame that pressed, so every press lasts a frame.
    // Returns false once a point could not be resolved (see Error()).
    // A timed gesture (Gesture::times) sends each sample on the first frame
    // at or after its time, in order, and the next timed gesture may begin
    // in the frame the previous one ended.
    bool Advance(double now, std::vector<PointerSample>& out);
    // Appends the script's keys and window changes due by `now`; a change of
    // screen size sets `screen`.
    void TakeEvents(double now, std::vector<WindowEvent>& out, std::optional<Vec2>& screen);

    // Whether Advance or TakeEvents would give anything at `now`: a gesture
    // under way, or the next one's or the next event's time reached. A
    // failed driver is always due, so that its error ends the run.
    bool DueBy(double now) const;
    // The time of the next gesture or event; none while a gesture is under
    // way, after a failure or when the script is over.
    std::optional<double> NextAt() const;

    bool Finished() const {
        return _next >= _script.gestures.size() && !_down && _nextEvent >= _script.events.size();
    }
    bool Failed() const { return !_error.empty(); }
    // One line naming the script, the gesture and the point.
    const std::string& Error() const { return _error; }

private:
    bool Press(double now, std::vector<PointerSample>& out);
    bool AdvanceTimed(double now, std::vector<PointerSample>& out);
    Vec2 PositionAlongPath(double fraction) const;

    GestureScript _script;
    PointResolver _resolver;
    size_t _next = 0;   // the gesture that presses next (or is down)
    size_t _sample = 0; // of a timed gesture: the next sample to send
    size_t _nextEvent = 0;
    bool _down = false;
    bool _pressedThisFrame = false;
    bool _arrived = false;          // the finger reached the last point
    std::vector<Vec2> _screenPath;  // resolved at the press
    std::vector<float> _cumulative; // path length up to each point, pixels
    std::string _error;
};

} // namespace octo
