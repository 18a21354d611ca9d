/*
 * Connects the object's own button to Open, which runs BeforeOpen, when set, ahead of the scene
 * request; QuitButton just asks the engine to quit.
 */
#include "ui/MenuButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"

namespace octo {

void MenuButton::Start() {
    _button = GetObject().GetComponent<Button>();
    if (_button) _click = _button->OnClick().Subscribe([this] { Open(); });
}

void MenuButton::Open() {
    if (BeforeOpen) BeforeOpen();
    GetEngine().LoadScene(SceneName);
}

void QuitButton::appquit() {
    GetEngine().RequestQuit();
}

} // namespace octo
