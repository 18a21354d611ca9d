#pragma once
// Turns the end of every seventh day into the week-end choice: play pauses,
// the week's choices are offered (the dialog that shows them listens to the
// events below), and the choice taken raises its reward event and resumes
// play at the speed chosen before. A reward that can no longer be granted is
// withdrawn for the rest of the game.
#include <memory>
#include <vector>

#include "game/level/UpgradeProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace octo {

class UserProgress;
class Clock;

// One week end as shown: the week's number (from 1), the choices offered, and
// whether they are a draw among more (otherwise every choice left is offered).
struct WeekEndOffer {
    int32_t week = 0;
    const std::vector<UpgradeType>& choices;
    bool drawn = false;
};

class UpgradeHandler : public Component {
public:
    // Set in the scene: the player's progress.
    UserProgress* Progress = nullptr;
    Event<> OnLocomotiveUpgrade;
    Event<> OnLineUpgrade;
    Event<> OnStationUpgrade;
    Event<> OnCarrigeUpgrade;
    Event<> OnCrossingUpgrade;

    // For the dialog: the level's choices, in its order (raised by Init); one
    // withdrawn for good; a week end to show; the choice taken.
    Event<const UpgradeProperties&> ChoicesSet;
    Event<UpgradeType> ChoiceWithdrawn;
    Event<const WeekEndOffer&> WeekEnded;
    Event<> ChoiceTaken;

    // Choices shown at a week end; a level offering more kinds than this
    // shows a seeded draw of them each week.
    static constexpr size_t offeredCount = 3;

    // Set in the scene.
    const UpgradeProperties* _upgrades = nullptr;
    Clock* WeekClock = nullptr;

    // Follows the clock, starts it, and builds the dialog's buttons. Called
    // once by the game controller, after a resumed clock state is set.
    void Init();
    void UnSubscribe(UpgradeType type);
    // Grants the choice of that type while a week end is shown.
    void Choose(UpgradeType type);
    // Whether the dialog waits for a choice (or waits to open).
    bool IsChoosing() const;
    // The choices of the week end on show (empty between week ends).
    const std::vector<UpgradeType>& Offer() const { return _offer; }
    // The choices a resumed game was saved with in the dialog: the next week
    // end shows them instead of a new draw, when they can all still be granted.
    void SetPendingOffer(std::vector<UpgradeType> offer) { _pending = std::move(offer); }

protected:
    void Update() override;

private:
    void OnClockEndCycle(int32_t cycle);
    void OpenDialog(int32_t cycle);
    void Choose(Event<>& reward);
    // This week's choices among those still offered.
    std::vector<UpgradeType> DrawOffer();

    Subscription _endCycle;
    std::vector<UpgradeType> _choices; // those still offered, in the level's order
    std::vector<UpgradeType> _offer;
    bool _shown = false; // a week end is shown and waits for a choice
    std::vector<UpgradeType> _pending;
    bool _varied = false; // the level offers more kinds than the dialog shows
    // The week end that came while a finger was down (drawing a line, most
    // likely): the dialog opens when it lifts. -1 when none waits.
    int32_t _waitingCycle = -1;
};

} // namespace octo
