#pragma once
// Internal: a started routine. Owns the coroutine frame and destroys it with
// itself, so killing the routine (or its owner object dying) frees the frame
// at whatever wait it stands.
#include "platform/tween/Routine.h"
#include "platform/tween/Tween.h"

namespace octo {

class RoutineTween : public Tween {
public:
    explicit RoutineTween(Routine routine) : _handle(routine.Release()) {}
    ~RoutineTween() override;

    // Runs the body up to its first wait; true when it ended without waiting.
    bool Begin() { return Resume(); }
    bool Advance(float dt) override;
    // A routine waiting for seconds still to come; one waiting for the next
    // frame goes on in it, time or not.
    bool WaitsForTime() const override;

private:
    bool Resume();
    Routine::Handle _handle;
};

} // namespace octo
