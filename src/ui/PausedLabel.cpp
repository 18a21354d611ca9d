/*
 * Shows the paused text while the time scale is 0 and nothing else holds the game. The first
 * Update may pause a resumed game and set _waiting; LateUpdate then looks for a press on the map
 * to release it, and settles the label afterwards.
 */
#include "ui/PausedLabel.h"

#include "game/progress/UserProgress.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"

namespace octo {

void PausedLabel::Update() {
    // On the first frame, after the game controller has set the game going.
    if (_started) return;
    _started = true;
    if (!OCTO_ASSERT(Progress, "the paused label was never given the progress")) return;
    UserProgress& progress = *Progress;
    if (progress.TakeResumePaused() && progress.SavedGame() && !(Held && Held())) {
        progress.Pause();
        _waiting = true;
    }
}

void PausedLabel::LateUpdate() {
    Engine& engine = GetEngine();
    const bool held = Held && Held();
    const bool paused = engine.GetTime().Scale() == 0;
    if (_waiting) {
        // Resumed some other way (the play button, Space): nothing more to wait for.
        if (!paused || held) _waiting = false;
        const PointerEvent& pointer = engine.Input().Pointer();
        // Counts only the frame the pointer goes down, so a finger kept down is one press.
        const bool press = pointer.pressed && !_wasPressed;
        _wasPressed = pointer.pressed;
        const Object* hit = pointer.currentRaycast;
        // An object with no UiRect on it or above it is part of the map; presses on the interface
        // do not resume.
        if (_waiting && press && hit && !hit->GetComponentInParent<UiRect>()) {
            _waiting = false;
            if (Progress) Progress->PauseOff();
        }
    }
    // The scale is read again because PauseOff may just have changed it.
    const bool show = engine.GetTime().Scale() == 0 && !held;
    if (show == _shown || !OCTO_ASSERT(Label, "the paused label has no text")) return;
    _shown = show;
    Label->SetText(show ? kWording : "");
}

} // namespace octo
