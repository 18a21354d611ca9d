#include "game/week/UpgradeHandler.h"

#include "game/progress/UserProgress.h"
#include "game/week/Clock.h"
#include "platform/core/Object.h"
#include "ui/EndOfWeek.h"

namespace octo {

void UpgradeHandler::Init() {
    if (WeekClock && _endCycle == kNoSubscription) {
        _endCycle = WeekClock->EndCycle.Subscribe([this](int32_t cycle) { OnClockEndCycle(cycle); });
        _clockAlive = WeekClock->GetObject().AliveToken();
        WeekClock->DoCycle();
    }
    if (Dialog && _upgrades) Dialog->Init(*_upgrades);
}

void UpgradeHandler::UnSubscribe(UpgradeType type) {
    if (Dialog) Dialog->RemoveButton(type);
}

bool UpgradeHandler::IsChoosing() const {
    return Dialog && Dialog->IsShown();
}

void UpgradeHandler::OnClockEndCycle(int32_t cycle) {
    const auto n = WeekClock ? static_cast<int32_t>(WeekClock->DaysOfWeek.size()) : 0;
    if (n <= 0 || cycle % n + 1 != n) return;
    UserProgress::Current().Pause();
    if (!Dialog) return;
    Dialog->SetTitle(cycle / n + 1);
    Dialog->Show();
    Dialog->UnSubscribe();
    Dialog->SubscribeButton(UpgradeType::Line, [this] { Choose(OnLineUpgrade); });
    Dialog->SubscribeButton(UpgradeType::Locomotive, [this] { Choose(OnLocomotiveUpgrade); });
    Dialog->SubscribeButton(UpgradeType::Station, [this] { Choose(OnStationUpgrade); });
}

void UpgradeHandler::Choose(Event<>& reward) {
    reward.Raise();
    if (Dialog) Dialog->Hide();
    UserProgress::Current().PauseOff();
}

void UpgradeHandler::OnDestroy() {
    if (WeekClock && !_clockAlive.expired()) WeekClock->EndCycle.Unsubscribe(_endCycle);
    _endCycle = kNoSubscription;
}

} // namespace octo
