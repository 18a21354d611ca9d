#include "game/week/UpgradeHandler.h"

#include <algorithm>

#include "game/progress/UserProgress.h"
#include "game/week/Clock.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Random.h"

namespace octo {

void UpgradeHandler::Init() {
    if (WeekClock && !_endCycle.Active()) {
        _endCycle = WeekClock->EndCycle.Subscribe([this](int32_t cycle) { OnClockEndCycle(cycle); });
        WeekClock->DoCycle();
    }
    if (_upgrades) {
        _choices.clear();
        for (const Upgrade& upgrade : _upgrades->Upgrades)
            _choices.push_back(upgrade.Type);
        ChoicesSet.Raise(*_upgrades);
    }
    _varied = _upgrades && _upgrades->Upgrades.size() > offeredCount;
}

void UpgradeHandler::UnSubscribe(UpgradeType type) {
    auto it = std::find(_choices.begin(), _choices.end(), type);
    if (it == _choices.end()) return;
    _choices.erase(it);
    ChoiceWithdrawn.Raise(type);
}

void UpgradeHandler::Choose(UpgradeType type) {
    if (!_shown) return;
    switch (type) {
    case UpgradeType::Line:
        Choose(OnLineUpgrade);
        break;
    case UpgradeType::Locomotive:
        Choose(OnLocomotiveUpgrade);
        break;
    case UpgradeType::Station:
        Choose(OnStationUpgrade);
        break;
    case UpgradeType::Carrige:
        Choose(OnCarrigeUpgrade);
        break;
    case UpgradeType::Crossing:
        Choose(OnCrossingUpgrade);
        break;
    }
}

bool UpgradeHandler::IsChoosing() const {
    return _waitingCycle >= 0 || _shown;
}

void UpgradeHandler::OnClockEndCycle(int32_t cycle) {
    const auto n = WeekClock ? static_cast<int32_t>(WeekClock->DaysOfWeek.size()) : 0;
    if (n <= 0 || cycle % n + 1 != n) return;
    // A dialog opening under a finger would take the gesture from it: the
    // edit under way ends as the player ends it, then the week is over.
    if (GetEngine().Input().Pointer().pressed) {
        _waitingCycle = cycle;
        return;
    }
    OpenDialog(cycle);
}

void UpgradeHandler::Update() {
    if (_waitingCycle < 0 || GetEngine().Input().Pointer().pressed) return;
    const int32_t cycle = _waitingCycle;
    _waitingCycle = -1;
    OpenDialog(cycle);
}

void UpgradeHandler::OpenDialog(int32_t cycle) {
    if (!OCTO_ASSERT(WeekClock, "the week-end handler was never given the clock")) return;
    const auto n = static_cast<int32_t>(WeekClock->DaysOfWeek.size());
    if (n <= 0) return;
    if (Progress) Progress->Pause();
    // Nobody to show the week end to: play stays paused, nothing is drawn.
    if (!WeekEnded.HasSubscribers()) return;
    _offer = DrawOffer();
    _shown = true;
    WeekEnded.Raise({cycle / n + 1, _offer, _varied});
}

std::vector<UpgradeType> UpgradeHandler::DrawOffer() {
    const std::vector<UpgradeType>& offered = _choices;
    std::vector<UpgradeType> pending = std::move(_pending);
    _pending.clear();
    // Withdrawn choices are no longer among the choices, so neither a saved
    // offer nor a draw can hold a reward the city cannot grant.
    if (offered.size() <= offeredCount) return offered;
    const bool pendingFits =
        pending.size() == offeredCount && std::all_of(pending.begin(), pending.end(), [&](UpgradeType t) {
            return std::count(offered.begin(), offered.end(), t) == 1 &&
                   std::count(pending.begin(), pending.end(), t) == 1;
        });
    if (pendingFits) return pending;
    // A partial shuffle with the game's seeded random; shown in the level's order.
    Random& random = GetEngine().GetRandom();
    std::vector<UpgradeType> pool = offered;
    std::vector<UpgradeType> drawn;
    for (size_t k = 0; k < offeredCount; ++k) {
        const auto at = static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())));
        drawn.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::vector<UpgradeType> ordered;
    for (UpgradeType t : offered)
        if (std::find(drawn.begin(), drawn.end(), t) != drawn.end()) ordered.push_back(t);
    return ordered;
}

void UpgradeHandler::Choose(Event<>& reward) {
    _offer.clear();
    reward.Raise();
    _shown = false;
    ChoiceTaken.Raise();
    if (Progress) Progress->PauseOff();
}

} // namespace octo
