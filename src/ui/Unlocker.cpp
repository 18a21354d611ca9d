/*
 * Reads the stored total once at start and enables each button whose city IsCityOpen accepts,
 * skipping null buttons.
 */
#include "ui/Unlocker.h"

#include "game/progress/CityUnlock.h"
#include "game/progress/TotalScore.h"
#include "platform/core/Engine.h"
#include "platform/render/Button.h"

namespace octo {

void unlocker::Start() {
    const int64_t total = ReadTotalScore(GetEngine().Store());
    for (auto& [city, button] : cities)
        if (button && IsCityOpen(city, total)) button->SetInteractable(true);
}

} // namespace octo
