/*
 * LateUpdate polls the game for an undoable line, which drives the button and the time bar. Tap
 * asks the game to undo and leaves a note that LateUpdate then counts down. _note and _noteLeft go
 * together: an empty note has no time left.
 */
#include "ui/UndoOffer.h"

#include "city/ClearedLine.h"
#include "city/GameController.h"
#include "lines/Line.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"

namespace octo {

bool UndoOffer::Shown() const {
    return Button && Button->ActiveSelf();
}

void UndoOffer::Tap() {
    if (!OCTO_ASSERT(Game, "the undo offer was never given the game")) return;
    const UndoResult result = Game->UndoClear();
    // Hidden at once, without waiting for the next LateUpdate to find the offer gone.
    if (Button) Button->SetActive(false);
    _note = result.note.empty() ? std::string()
                                : (result.restored ? "Back, but " : "Cannot undo: ") + result.note;
    _noteLeft = _note.empty() ? 0 : noteSeconds;
    if (Note) {
        Note->SetText(_note);
        Note->GetObject().SetActive(!_note.empty());
    }
}

void UndoOffer::LateUpdate() {
    const Line* line = Game ? Game->UndoableLine() : nullptr;
    if (Button && Button->ActiveSelf() != (line != nullptr)) Button->SetActive(line != nullptr);
    if (line && TimeBar) {
        TimeBar->SetColor(line->Color());
        // With half of undoSeconds left the share is 0.5 and the bar is half of TimeBarWidth; its
        // height is kept.
        const float share = Game->UndoSecondsLeft() / GameController::undoSeconds;
        if (UiRect* rect = TimeBar->GetObject().GetComponent<UiRect>())
            rect->SetSizeDelta({TimeBarWidth * share, rect->SizeDelta().y});
    }
    if (_noteLeft > 0) {
        _noteLeft -= GetEngine().GetTime().UnscaledDelta();
        // A new clear brings a new offer: the old note has had its say.
        if (_noteLeft <= 0 || line) {
            _noteLeft = 0;
            _note.clear();
            if (Note) Note->GetObject().SetActive(false);
        }
        // Checked again because the block above may just have ended the note, and then no further
        // steps are requested for it.
        if (_noteLeft > 0) GetEngine().KeepStepping(); // the note goes on real time
    }
}

} // namespace octo
