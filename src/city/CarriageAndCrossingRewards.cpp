// The two rewards that only some cities offer: carriages, hung on a running
// train by drag, and crossings over the city's water.
#include <cstdint>

#include "city/GameController.h"
#include "trains/Locomotive.h"

namespace octo {

void GameController::OnCarriageUpgrade() {
    if (_carriages < INT32_MAX) SetCarriages(_carriages + 1);
}

void GameController::OnCrossingUpgrade() {
    if (_crossingsGranted <= INT32_MAX - crossingsPerUpgrade) _crossingsGranted += crossingsPerUpgrade;
    Update();
}

bool GameController::OnCarriageDrop(Locomotive& locomotive) {
    if (_carriages <= 0 || _isGameOver || !locomotive.CurrentLine()) return false;
    if (!locomotive.AddCarriage()) return false;
    SetCarriages(_carriages - 1);
    UpdateProgress();
    return true;
}

} // namespace octo
