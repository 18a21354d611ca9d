#pragma once
// Steps an engine until a condition holds, for tests that wait for the game to
// get somewhere (a train at a station, a dialog open) instead of counting frames
// that a change of speed or layout would make wrong.
#include "platform/core/Engine.h"

namespace octo::testing {

// Frames of `frame` seconds until `done()` holds, at most `seconds` of game
// time. `done` is asked before the first frame and after every frame; true
// when it held. Tests assert on it, so a state that never comes fails there.
template <typename Done> bool RunUntil(Engine& engine, float frame, float seconds, Done&& done) {
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        engine.Step(frame);
    }
    return done();
}

} // namespace octo::testing
