#include "game/week/UpgradeHandler.h"

#include <algorithm>

#include "game/progress/UserProgress.h"
#include "game/week/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Random.h"
#include "ui/EndOfWeek.h"
#include "ui/UpgradeButton.h"

namespace octo {

void UpgradeHandler::Init() {
    if (WeekClock && _endCycle == kNoSubscription) {
        _endCycle = WeekClock->EndCycle.Subscribe([this](int32_t cycle) { OnClockEndCycle(cycle); });
        _clockAlive = WeekClock->GetObject().AliveToken();
        WeekClock->DoCycle();
    }
    if (Dialog && _upgrades) Dialog->Init(*_upgrades);
    _varied = _upgrades && _upgrades->Upgrades.size() > offeredCount;
}

void UpgradeHandler::UnSubscribe(UpgradeType type) {
    if (Dialog) Dialog->RemoveButton(type);
}

bool UpgradeHandler::IsChoosing() const {
    return _waitingCycle >= 0 || (Dialog && Dialog->IsShown());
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
    const auto n = WeekClock ? static_cast<int32_t>(WeekClock->DaysOfWeek.size()) : 0;
    if (n <= 0) return;
    if (Progress) Progress->Pause();
    if (!Dialog) return;
    Dialog->SetTitle(cycle / n + 1);
    _offer = DrawOffer();
    if (_varied) Dialog->Offer(_offer);
    Dialog->Show();
    Dialog->UnSubscribe();
    Dialog->SubscribeButton(UpgradeType::Line, [this] { Choose(OnLineUpgrade); });
    Dialog->SubscribeButton(UpgradeType::Locomotive, [this] { Choose(OnLocomotiveUpgrade); });
    Dialog->SubscribeButton(UpgradeType::Station, [this] { Choose(OnStationUpgrade); });
    Dialog->SubscribeButton(UpgradeType::Carrige, [this] { Choose(OnCarrigeUpgrade); });
    Dialog->SubscribeButton(UpgradeType::Crossing, [this] { Choose(OnCrossingUpgrade); });
}

std::vector<UpgradeType> UpgradeHandler::DrawOffer() {
    std::vector<UpgradeType> offered;
    for (const UpgradeButton* button : Dialog->Buttons())
        offered.push_back(button->Type());
    std::vector<UpgradeType> pending = std::move(_pending);
    _pending.clear();
    // Withdrawn choices are no longer among the buttons, so neither a saved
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
    if (Dialog) Dialog->Hide();
    if (Progress) Progress->PauseOff();
}

void UpgradeHandler::OnDestroy() {
    if (WeekClock && !_clockAlive.expired()) WeekClock->EndCycle.Unsubscribe(_endCycle);
    _endCycle = kNoSubscription;
}

} // namespace octo
