#pragma once
// Turns the end of every seventh day into the week-end dialog: play pauses,
// the dialog names the week and offers the level's choices, and the choice
// taken raises its reward event and resumes play at the speed chosen before.
// A reward that can no longer be granted is withdrawn for the rest of the game.
#include <memory>

#include "game/level/UpgradeProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace octo {

class Clock;
class EndOfWeek;

class UpgradeHandler : public Component {
public:
    Event<> OnLocomotiveUpgrade;
    Event<> OnLineUpgrade;
    Event<> OnStationUpgrade;

    // Set in the scene.
    const UpgradeProperties* _upgrades = nullptr;
    EndOfWeek* Dialog = nullptr;
    Clock* WeekClock = nullptr;

    // Follows the clock, starts it, and builds the dialog's buttons. Called
    // once by the game controller, after a resumed clock state is set.
    void Init();
    void UnSubscribe(UpgradeType type);
    // Whether the dialog waits for a choice.
    bool IsChoosing() const;

protected:
    void OnDestroy() override;

private:
    void OnClockEndCycle(int32_t cycle);
    void Choose(Event<>& reward);

    SubscriptionId _endCycle = kNoSubscription;
    std::weak_ptr<const void> _clockAlive;
};

} // namespace octo
