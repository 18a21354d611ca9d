#pragma once
// One choice of the week-end dialog: the upgrade's icon and caption on a
// button that only reports its click.
#include "game/level/UpgradeProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace octo {

class Image;
class Text;
class Button;

class UpgradeButton : public Component {
public:
    Event<> OnUpgradeClick;

    // Set by the template that builds the button.
    Image* _image = nullptr;
    Text* _text = nullptr;
    Button* _button = nullptr;

    void Init(const Upgrade& upgrade);
    void UnSubscribe() { OnUpgradeClick.Clear(); }
    UpgradeType Type() const { return _upgrade.Type; }
    const Upgrade& GetUpgrade() const { return _upgrade; }

private:
    Upgrade _upgrade;
    Subscription _click;
};

} // namespace octo
