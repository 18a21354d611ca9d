#pragma once
// The strip of the playing screen with one button per line the level allows
// and the counters (spare trains, station upgrades in stock, and in some
// cities carriages and crossings over water). It follows
// the game controller's announcements and passes the player's clear requests
// on through ClearLineButtonClick.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Prefab.h"
#include "platform/math/Math.h"

namespace octo {

struct CityEvents;
class Line;
class LineButton;
class Object;
class UpgradeLabel;

class LinesPanel : public Component {
public:
    Event<Line&> ClearLineButtonClick;

    // Set in the scene. Clones of the template go under _lineButtonsParent
    // (the panel itself when none), one every _lineButtonSpacing reference
    // units along x, centred; clone i is named "line-i".
    Prefab _lineButtonPrefab;
    UpgradeLabel* _locomotiveLabel = nullptr;
    UpgradeLabel* _stationLabel = nullptr;
    // Only in cities that use them.
    UpgradeLabel* _carriageLabel = nullptr;
    UpgradeLabel* _crossingLabel = nullptr;
    Object* _lineButtonsParent = nullptr;
    float _lineButtonSpacing = 100;

    // Once, from the game controller's start-up: `value` buttons (the most
    // lines the level allows), showing `lines`, following `events`.
    void Init(const std::vector<Line*>& lines, int32_t value, CityEvents& events);
    void SetLines(const std::vector<Line*>& lines);

    size_t LineButtonCount() const { return _lineButtons.size(); }
    LineButton* GetLineButton(size_t type) const {
        return type < _lineButtons.size() ? _lineButtons[type] : nullptr;
    }

private:
    std::vector<LineButton*> _lineButtons;
    std::vector<Subscription> _clearSubscriptions;
    Subscription _linesSubscription;
    Subscription _locomotivesSubscription;
    Subscription _stationsSubscription;
    Subscription _carriagesSubscription;
    Subscription _crossingsSubscription;
};

} // namespace octo
