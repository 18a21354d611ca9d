/*
 * Turns what enters a run, step by step, into a script that can be played again. Step expects one
 * call per game step, in order of time: it makes timed events of screen changes and window events
 * and hands pointer samples to Sample, which gathers them into one open gesture. Close moves that
 * gesture to the finished list, and Script joins both with the events.
 */
#include "app/Recorder.h"

#include <cmath>

namespace octo {

namespace {

// A step at 1/60 s gives 16; read back as 0.016 it lies after the step at 0 and not after its own.
int64_t Milliseconds(double seconds) {
    return static_cast<int64_t>(std::floor(seconds * 1000.0));
}

double Seconds(int64_t ms) {
    return static_cast<double>(ms) / 1000.0;
}

// True for one press, any number of moves and a lift: "du" and "dmmu" pass, "mm" and a "dm"
// without its lift do not.
bool DefaultPhases(const std::string& phases) {
    return phases.size() >= 2 && phases.front() == 'd' && phases.back() == 'u' &&
           phases.find_first_not_of('m', 1) == phases.size() - 1;
}

} // namespace

void Recorder::Step(double at, const FrameInput& input, Vec2 screen, const std::string& scene) {
    const int64_t ms = Milliseconds(at);
    if (_scenes.count(scene) == 0) _scenes.insert(scene);
    if (!_firstScreen) {
        _firstScreen = screen;
        _screen = screen;
    } else if (screen != _screen) {
        _screen = screen;
        ScriptEvent e;
        e.at = Seconds(ms);
        e.kind = ScriptEvent::Kind::Screen;
        e.screen = screen;
        _events.push_back(e);
    }
    for (const WindowEvent& w : input.window) {
        ScriptEvent e;
        e.at = Seconds(ms);
        switch (w.kind) {
        case WindowEvent::Kind::KeyDown:
            // Full screen changes only the window; the size it gives is recorded.
            if (w.key == Key::F11) continue;
            e.kind = ScriptEvent::Kind::Key;
            e.key = w.key;
            break;
        case WindowEvent::Kind::FocusLost:
            e.kind = ScriptEvent::Kind::FocusLost;
            break;
        case WindowEvent::Kind::Minimized:
            e.kind = ScriptEvent::Kind::Minimized;
            break;
        }
        _events.push_back(e);
    }
    for (const PointerSample& s : input.pointer)
        Sample(ms, s);
    ++_steps;
    _end = at;
}

void Recorder::Sample(int64_t ms, const PointerSample& sample) {
    const bool down = sample.phase == PointerSample::Phase::Down;
    // A press starts a gesture of its own; so does a move with nothing open.
    if (down || !_open) {
        // A gesture still open here had no lift; it is kept as it stands, and the missing 'u'
        // makes ToGesture write its phases out.
        Close();
        _open = Open{};
        _open->startMs = ms;
    }
    _open->path.push_back(WorldPoint{sample.screen});
    _open->ms.push_back(ms);
    _open->phases += down ? 'd' : sample.phase == PointerSample::Phase::Up ? 'u' : 'm';
    if (sample.phase == PointerSample::Phase::Up) Close();
}

void Recorder::Close() {
    if (_open) _gestures.push_back(ToGesture(*_open));
    _open.reset();
}

Gesture Recorder::ToGesture(const Open& open) {
    Gesture g;
    g.at = Seconds(open.startMs);
    g.pixels = true;
    g.path = open.path;
    for (int64_t ms : open.ms)
        g.times.push_back(Seconds(ms - open.startMs));
    if (!DefaultPhases(open.phases)) g.phases = open.phases;
    return g;
}

GestureScript Recorder::Script() const {
    GestureScript script;
    script.gestures = _gestures;
    // Added to the copy alone, so recording can go on with the gesture still open.
    if (_open) script.gestures.push_back(ToGesture(*_open));
    script.events = _events;
    return script;
}

} // namespace octo
