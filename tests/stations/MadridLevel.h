#pragma once
// Madrid's level with the station templates attached: what the test scenes
// that clone stations build on. Kept alive longer than the scene, whose pools read it.
#include <memory>
#include <utility>

#include "game/level/Cities.h"
#include "scenes/StationTemplate.h"

namespace octo::testing {

inline std::unique_ptr<LevelData> MadridWithStationTemplates() {
    LevelLoadResult loaded = LoadCity("Madrid");
    auto level = std::make_unique<LevelData>(std::move(*loaded.Level));
    AttachStationPrefabs(*level);
    return level;
}

} // namespace octo::testing
