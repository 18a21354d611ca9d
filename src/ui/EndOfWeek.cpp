/*
 * Builds, filters and hides a dialog's upgrade buttons in answer to four handler events. Init
 * fills _buttons from the level's choices and must run before a week ends, or there is nothing to
 * show. At the week's end the offered buttons are made visible and their click handlers renewed. A
 * click only calls the handler's Choose; the dialog closes when ChoiceTaken comes back.
 */
#include "ui/EndOfWeek.h"

#include <algorithm>
#include <string>

#include "game/week/UpgradeHandler.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/render/Text.h"
#include "ui/UpgradeButton.h"

namespace octo {

// The subscriptions are made here and not on enable, so they do not depend on the dialog being
// shown, which is what WeekEnded brings about.
void EndOfWeek::Follow(UpgradeHandler& handler) {
    _handler = &handler;
    _handlerAlive = handler.GetObject().AliveToken();
    _subscriptions[0] = handler.ChoicesSet.Subscribe([this](const UpgradeProperties& u) { Init(u); });
    _subscriptions[1] = handler.ChoiceWithdrawn.Subscribe([this](UpgradeType type) { RemoveButton(type); });
    _subscriptions[2] =
        handler.WeekEnded.Subscribe([this](const WeekEndOffer& offer) { ShowWeekEnd(offer); });
    _subscriptions[3] = handler.ChoiceTaken.Subscribe([this] { Hide(); });
}

void EndOfWeek::ShowWeekEnd(const WeekEndOffer& offer) {
    SetTitle(offer.week);
    // Without a draw, each button keeps the visibility it already had.
    if (offer.drawn) Offer(offer.choices);
    Show();
    // Click handlers are added with SubscribeForever and pile up unless cleared: without this, a
    // click in the third week would call Choose three times.
    UnSubscribe();
    for (UpgradeType type : {UpgradeType::Line, UpgradeType::Locomotive, UpgradeType::Station,
                             UpgradeType::Carrige, UpgradeType::Crossing})
        SubscribeButton(type, [this, type] {
            if (_handler && !_handlerAlive.expired()) _handler->Choose(type);
        });
}

void EndOfWeek::Init(const UpgradeProperties& upgrades) {
    _buttons.clear();
    if (!OCTO_ASSERT(_buttonsParent && _buttonPrefab,
                     "the week-end dialog has no place or template for its buttons"))
        return;
    for (const Upgrade& upgrade : upgrades.Upgrades) {
        Object& clone = Instantiate(_buttonPrefab, *_buttonsParent);
        UpgradeButton* button = clone.GetComponent<UpgradeButton>();
        if (!OCTO_ASSERT(button, "the week-end button template carries no upgrade button")) continue;
        button->Init(upgrade);
        _buttons.push_back(button);
    }
    if (_layout) _layout(_buttons);
}

void EndOfWeek::SetTitle(int value) {
    if (_title) _title->SetText("Week " + std::to_string(value));
}

void EndOfWeek::UnSubscribe() {
    for (UpgradeButton* button : _buttons)
        button->UnSubscribe();
}

// If two buttons share a type, only the first gets a click handler or is withdrawn, while Offer
// shows or hides both.
UpgradeButton* EndOfWeek::Find(UpgradeType type) const {
    auto it = std::find_if(_buttons.begin(), _buttons.end(),
                           [type](const UpgradeButton* b) { return b->Type() == type; });
    return it == _buttons.end() ? nullptr : *it;
}

void EndOfWeek::SubscribeButton(UpgradeType type, std::function<void()> onClick) {
    if (UpgradeButton* button = Find(type)) button->OnUpgradeClick.SubscribeForever(std::move(onClick));
}

void EndOfWeek::RemoveButton(UpgradeType type) {
    UpgradeButton* button = Find(type);
    if (!button) return;
    button->UnSubscribe();
    button->GetObject().SetActive(false);
    // Offer reactivates buttons from this list only, so once erased the button cannot be shown
    // again by a later week's draw.
    std::erase(_buttons, button);
    if (_layout) _layout(_buttons);
}

void EndOfWeek::Offer(const std::vector<UpgradeType>& types) {
    std::vector<UpgradeButton*> shown;
    for (UpgradeButton* button : _buttons) {
        // The list's order wins over the offer's: with buttons Line, Locomotive, Station and types
        // Station, Line, shown becomes Line, Station and Locomotive is hidden.
        const bool offered = std::find(types.begin(), types.end(), button->Type()) != types.end();
        button->GetObject().SetActive(offered);
        if (offered) shown.push_back(button);
    }
    if (_layout) _layout(shown);
}

void EndOfWeek::Show() {
    GetObject().SetActive(true);
}

void EndOfWeek::Hide() {
    GetObject().SetActive(false);
}

bool EndOfWeek::IsShown() const {
    return GetObject().ActiveSelf();
}

} // namespace octo
