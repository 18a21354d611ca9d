/*
 * Keeps one current speed state and makes three buttons match it. A press sets the state and then
 * asks the progress record for the change; the record's events come back through SetState, which
 * only updates the buttons and so cannot start a loop. Separately, Update polls Held and repaints
 * the buttons when its answer changes.
 */
#include "ui/DropDownMenu.h"

#include "game/progress/UserProgress.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"

namespace octo {

void DropDownMenu::Start() {
    auto wire = [this](Button* button, void (DropDownMenu::*press)()) {
        if (!OCTO_ASSERT(button, "the speed menu is missing one of its buttons")) return;
        // The colours are read here, before ShowHeld can replace them. The token tells ShowHeld
        // when a button is gone and its pointer must not be used.
        _clicks.push_back({button, button->GetObject().AliveToken(),
                           button->OnClick().Subscribe([this, press] { (this->*press)(); }),
                           button->NormalColor(), button->PressedColor()});
    };
    wire(pauseButton, &DropDownMenu::Pause);
    wire(playButton, &DropDownMenu::Play);
    wire(speedUpButton, &DropDownMenu::SpeedUp);
    if (Progress) {
        _play = Progress->PlayGame.Subscribe([this](State s) { SetState(s); });
        _pause = Progress->PauseGame.Subscribe([this](State s) { SetState(s); });
        _speedUp = Progress->SpeedUpGame.Subscribe([this](State s) { SetState(s); });
    }
    // Without a state set earlier this is Play, so the play button starts out disabled.
    UpdateButtons();
}

void DropDownMenu::Update() {
    const bool held = Held && Held();
    if (held != _held) ShowHeld(held);
}

void DropDownMenu::ShowHeld(bool held) {
    _held = held;
    for (const Click& click : _clicks) {
        if (click.alive.expired()) continue;
        Button& b = *click.button;
        const Rgba disabled = b.DisabledColor();
        // Normal and pressed both take the disabled colour, so a held button does not react
        // visibly to a press. Whether it is interactable is left to UpdateButtons.
        b.SetColors(held ? disabled : click.normal, held ? disabled : click.pressed, disabled);
    }
}

void DropDownMenu::SetState(State state) {
    _state = state;
    UpdateButtons();
}

void DropDownMenu::Play() {
    SetState(State::Play);
    if (Progress) Progress->Play();
}

void DropDownMenu::Pause() {
    SetState(State::Pause);
    if (Progress) Progress->Pause();
}

void DropDownMenu::SpeedUp() {
    SetState(State::SpeedUp);
    if (Progress) Progress->SpeedUp();
}

void DropDownMenu::UpdateButtons() {
    if (playButton) playButton->SetInteractable(_state != State::Play);
    if (pauseButton) pauseButton->SetInteractable(_state != State::Pause);
    if (speedUpButton) speedUpButton->SetInteractable(_state != State::SpeedUp);
}

} // namespace octo
