/*
 * Fills the button from an upgrade and passes its click on through OnUpgradeClick.
 */
#include "ui/UpgradeButton.h"

#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace octo {

void UpgradeButton::Init(const Upgrade& upgrade) {
    _upgrade = upgrade;
    if (_image) _image->SetSprite(upgrade.Icon);
    if (_text) _text->SetText(upgrade.Text);
    // Init may run again with another upgrade: an active subscription is kept, so one click still
    // raises one event.
    if (_button && !_click.Active())
        _click = _button->OnClick().Subscribe([this] { OnUpgradeClick.Raise(); });
}

} // namespace octo
