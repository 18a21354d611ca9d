#pragma once
// The week-end dialog: a title naming the week and one button per upgrade
// choice of the level. It grants nothing itself: it follows the upgrade
// handler's events to build, show and hide its buttons, and hands the button
// clicked back to the handler.
#include <functional>
#include <memory>
#include <vector>

#include "game/level/UpgradeProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Prefab.h"

namespace octo {

class Object;
class Text;
class UpgradeButton;
class UpgradeHandler;
struct WeekEndOffer;

class EndOfWeek : public Component {
public:
    // Set in the scene. The template must put an UpgradeButton on its object.
    Text* _title = nullptr;
    Object* _buttonsParent = nullptr;
    Prefab _buttonPrefab;
    // Lays the offered buttons out after one is withdrawn (scene data).
    std::function<void(const std::vector<UpgradeButton*>&)> _layout;

    // Shows what `handler` offers from now on (set in the scene).
    void Follow(UpgradeHandler& handler);

    // One button per choice, in the level's order.
    void Init(const UpgradeProperties& upgrades);
    void SetTitle(int value);
    // Clears every button's click handler.
    void UnSubscribe();
    // Adds `onClick` to the first offered button of that type, if any.
    void SubscribeButton(UpgradeType type, std::function<void()> onClick);
    // Withdraws the first offered button of that type for the rest of the
    // game: its handler cleared, hidden, and no longer in the list.
    void RemoveButton(UpgradeType type);
    // Shows only the offered buttons of these types this week, laid out
    // together; the others stay in the list for later weeks.
    void Offer(const std::vector<UpgradeType>& types);

    void Show();
    void Hide();
    bool IsShown() const;
    const std::vector<UpgradeButton*>& Buttons() const { return _buttons; }

private:
    UpgradeButton* Find(UpgradeType type) const;
    void ShowWeekEnd(const WeekEndOffer& offer);

    std::vector<UpgradeButton*> _buttons;
    UpgradeHandler* _handler = nullptr;
    std::weak_ptr<const void> _handlerAlive; // a button may be pressed after it is gone
    Subscription _subscriptions[4];
};

} // namespace octo
