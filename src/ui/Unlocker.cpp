#include "ui/Unlocker.h"

#include "game/progress/CityUnlock.h"
#include "game/progress/TotalScore.h"
#include "platform/core/Engine.h"
#include "platform/render/Button.h"
#include "platform/render/Text.h"

namespace octo {

void total_score::Start() {
    if (Totalscore) Totalscore->SetText(std::to_string(ReadTotalScore(GetEngine().Store())));
}

void unlocker::Start() {
    const int64_t total = ReadTotalScore(GetEngine().Store());
    for (auto& [city, button] : cities)
        if (button && IsCityOpen(city, total)) button->SetInteractable(true);
}

} // namespace octo
