#pragma once
// Madrid for a benchmark that fills the city itself: the scene's level is
// copied with the station and passenger spawns and the countdowns slowed to a
// stop, so that nothing changes by itself, and the controller and the spawner
// read the copy.
#include <memory>

#include "city/GameController.h"
#include "city/SpawnController.h"
#include "game/level/LevelProperties.h"
#include "platform/core/Scene.h"
#include "scenes/CityScene.h"

namespace octo {

// Builds Madrid in `scene` with the quiet copy in `level`; `adjust` may change
// the copy further before the controller and the spawner take it.
template <typename Adjust>
GameController* BuildQuietMadrid(Scene& scene, UserProgress& progress,
                                 std::unique_ptr<LevelProperties>& level, Adjust adjust) {
    BuildCityScene(scene, "Madrid", progress);
    GameController* controller = scene.FindComponent<GameController>();
    level = std::make_unique<LevelProperties>(*controller->_levelProperties);
    level->StationsInterval = 1e6f;
    level->PassengersInterval = 1e6f;
    level->FullStationDuration = 1000000;
    adjust(*level);
    controller->_levelProperties = level.get();
    scene.FindComponent<SpawnController>()->_levelProperties = level.get();
    return controller;
}

} // namespace octo
