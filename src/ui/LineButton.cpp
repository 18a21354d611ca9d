/*
 * Keeps a button in step with the line it stands for. Created wires both taps and starts with the
 * button off; SetLine, called again whenever the line may have changed, takes its colour and
 * allows taps while it has stations. Clearing is only requested here, through ClearButtonClick;
 * the line itself is left to the listeners.
 */
#include "ui/LineButton.h"

#include <string>

#include "lines/Line.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/render/Animator.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"

namespace octo {

void LineButton::Created() {
    _animator = GetObject().GetComponent<Animator>();
    if (!_line && _image) _image->SetColor(_unavailableColor);
    if (_button) {
        _button->SetInteractable(false);
        _tapSubscription = _button->OnClick().Subscribe([this] { OnTap(); });
    }
    if (_clearButton) {
        _clearButton->GetObject().SetActive(false);
        _clearSubscription = _clearButton->OnClick().Subscribe([this] { OnClearTap(); });
    }
}

void LineButton::SetLine(Line& line) {
    _line = &line;
    if (_image) _image->SetColor(line.Color());
    _constructed = !line.Stations().empty();
    if (_button) _button->SetInteractable(_constructed);
    // A line emptied elsewhere has nothing left to clear.
    if (!_constructed && _clearButton) _clearButton->GetObject().SetActive(false);
    FireTrigger(_constructed ? "Constructed" : "Enabled");
}

bool LineButton::ClearButtonShown() const {
    return _clearButton && _clearButton->GetObject().ActiveSelf();
}

void LineButton::OnTap() {
    if (!OCTO_ASSERT(_clearButton, "the line button has no clear button")) return;
    _clearButton->GetObject().SetActive(!ClearButtonShown());
}

void LineButton::OnClearTap() {
    if (_clearButton) _clearButton->GetObject().SetActive(false);
    // Taps stay off until a later SetLine finds stations. This comes before the raise, so a
    // SetLine made by a listener during it has the last word.
    if (_button) _button->SetInteractable(false);
    if (_line) ClearButtonClick.Raise(*_line);
}

void LineButton::FireTrigger(const char* trigger) {
    if (_animator) _animator->SetTrigger(trigger);
}

} // namespace octo
