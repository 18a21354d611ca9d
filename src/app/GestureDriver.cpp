/*
 * Plays a script of gestures and window events against game time. Advance is called with the
 * current time and appends the pointer samples now due; Press turns the points of the next gesture
 * into screen positions, after which either AdvanceTimed replays recorded samples or Advance
 * itself moves along the path at constant speed. _next and _down tell which gesture is current and
 * whether it is under way. Events have their own cursor, _nextEvent, and are drained by TakeEvents
 * independently of the gestures.
 */
#include "app/GestureDriver.h"

#include <algorithm>

namespace octo {

namespace {
// Game time accumulates in float steps; a frame within this of a gesture's
// time counts as reaching it, so a press at 1.0 s lands on frame 60, not 61.
constexpr double kTimeTolerance = 1e-6;
} // namespace

GestureDriver::GestureDriver(GestureScript script, PointResolver resolver)
    : _script(std::move(script)), _resolver(std::move(resolver)) {}

bool GestureDriver::Press(double now, std::vector<PointerSample>& out) {
    const Gesture& g = _script.gestures[_next];
    // Every point is looked up at the press: stations and markers stay put
    // during one gesture, and the whole path is needed for a constant speed.
    _screenPath.clear();
    _cumulative.clear();
    for (size_t i = 0; i < g.path.size(); ++i) {
        std::string reason;
        const auto* world = std::get_if<WorldPoint>(&g.path[i]);
        // World points of a pixel gesture are already screen positions and skip the resolver;
        // everything else goes through it.
        std::optional<Vec2> p = g.pixels && world ? world->position : _resolver(g.path[i], reason);
        // No position and no reason means that there is nothing to touch: the gesture is skipped
        // without an error and _down stays false.
        if (!p && reason.empty()) {
            ++_next;
            return true;
        }
        if (!p) {
            _error = _script.source + ": gestures[" + std::to_string(_next) + "].path[" + std::to_string(i) +
                     "]: " + reason + " (at game time " + std::to_string(now) + ")";
            return false;
        }
        // Running length up to each point: (0,0), (30,0), (30,10) gives 0, 30, 40.
        _cumulative.push_back(_screenPath.empty() ? 0.f
                                                  : _cumulative.back() + Distance(_screenPath.back(), *p));
        _screenPath.push_back(*p);
    }
    _down = true;
    if (g.Timed()) {
        _sample = 0;
        return true;
    }
    _pressedThisFrame = true;
    // A single point has nowhere to go, so no Move is sent and only the release remains.
    _arrived = g.path.size() == 1;
    out.push_back({PointerSample::Phase::Down, _screenPath.front()});
    return true;
}

bool GestureDriver::AdvanceTimed(double now, std::vector<PointerSample>& out) {
    const Gesture& g = _script.gestures[_next];
    // Times count from g.at, and a long frame can release several samples at once. _sample indexes
    // times, phases and _screenPath alike, so these must match in length.
    while (_sample < g.times.size() && now + kTimeTolerance >= g.at + g.times[_sample]) {
        PointerSample::Phase phase = PointerSample::Phase::Move;
        const char kind = g.phases.empty() ? (_sample == 0                    ? 'd'
                                              : _sample + 1 == g.times.size() ? 'u'
                                                                              : 'm')
                                           : g.phases[_sample];
        if (kind == 'd') phase = PointerSample::Phase::Down;
        if (kind == 'u') phase = PointerSample::Phase::Up;
        out.push_back({phase, _screenPath[_sample]});
        ++_sample;
    }
    if (_sample == g.times.size()) {
        _down = false;
        ++_next;
    }
    return true;
}

// With lengths 0, 30, 40 a fraction of 0.875 aims at 35, halfway along the second segment. The
// last segment also takes a target that rounding pushed past the end, and a segment of no length
// yields its end point.
Vec2 GestureDriver::PositionAlongPath(double fraction) const {
    float target = static_cast<float>(fraction) * _cumulative.back();
    for (size_t i = 1; i < _screenPath.size(); ++i) {
        if (target <= _cumulative[i] || i + 1 == _screenPath.size()) {
            float span = _cumulative[i] - _cumulative[i - 1];
            float t = span > 0 ? std::clamp((target - _cumulative[i - 1]) / span, 0.f, 1.f) : 1.f;
            return Lerp(_screenPath[i - 1], _screenPath[i], t);
        }
    }
    return _screenPath.back();
}

bool GestureDriver::Advance(double now, std::vector<PointerSample>& out) {
    if (Failed()) return false;
    _pressedThisFrame = false;
    // Timed gestures may follow one another within a frame; a gesture of
    // the path-and-duration kind always takes frames of its own.
    while (true) {
        if (!_down) {
            if (_next >= _script.gestures.size() || now + kTimeTolerance < _script.gestures[_next].at)
                return true;
            if (!Press(now, out)) return false;
            if (!_down) return true; // it touched nothing
        }
        const Gesture& g = _script.gestures[_next];
        if (!g.Timed()) break;
        AdvanceTimed(now, out);
        // Only a finished timed gesture followed by another timed one goes round again; anything
        // else waits for the next call.
        if (_down || _next >= _script.gestures.size() || !_script.gestures[_next].Timed()) return true;
    }
    const Gesture& g = _script.gestures[_next];
    if (!_arrived && !_pressedThisFrame) {
        double fraction = std::min(1.0, (now - g.at) / g.duration);
        // Also settles a duration of 0, whatever the division above gave.
        if (now + kTimeTolerance >= g.at + g.duration) fraction = 1.0;
        _arrived = fraction >= 1.0;
        out.push_back(
            {PointerSample::Phase::Move, _arrived ? _screenPath.back() : PositionAlongPath(fraction)});
    }
    // With at 1.0, duration 0.5 and hold 0.25 the release comes at 1.75. The press frame is
    // excluded, so Down and Up never share a frame here, though the last Move and Up may.
    if (_arrived && !_pressedThisFrame && now + kTimeTolerance >= g.at + g.duration + g.hold) {
        out.push_back({PointerSample::Phase::Up, _screenPath.back()});
        _down = false;
        ++_next;
    }
    return true;
}

std::optional<double> GestureDriver::NextAt() const {
    if (Failed() || _down) return std::nullopt;
    std::optional<double> next;
    if (_next < _script.gestures.size()) next = _script.gestures[_next].at;
    if (_nextEvent < _script.events.size())
        next = std::min(next.value_or(_script.events[_nextEvent].at), _script.events[_nextEvent].at);
    return next;
}

bool GestureDriver::DueBy(double now) const {
    // Must come before NextAt, whose empty result in these two cases would read as nothing due.
    if (Failed() || _down) return true;
    const std::optional<double> next = NextAt();
    return next && now + kTimeTolerance >= *next;
}

void GestureDriver::TakeEvents(double now, std::vector<WindowEvent>& out, std::optional<Vec2>& screen) {
    // Stops at the first event not yet due, so events must be sorted by time. If several screen
    // changes are due, the last one stands.
    while (_nextEvent < _script.events.size() && now + kTimeTolerance >= _script.events[_nextEvent].at) {
        const ScriptEvent& e = _script.events[_nextEvent++];
        switch (e.kind) {
        case ScriptEvent::Kind::Key:
            out.push_back({WindowEvent::Kind::KeyDown, e.key});
            break;
        case ScriptEvent::Kind::FocusLost:
            out.push_back({WindowEvent::Kind::FocusLost});
            break;
        case ScriptEvent::Kind::Minimized:
            out.push_back({WindowEvent::Kind::Minimized});
            break;
        case ScriptEvent::Kind::Screen:
            screen = e.screen;
            break;
        }
    }
}

} // namespace octo
