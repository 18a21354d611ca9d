#pragma once
// The ten cities and where their level files live.
#include <string>
#include <vector>

#include "game/level/LevelLoader.h"

namespace octo {

// The names of kCities (game/level/CityTable.h) in their order: "Madrid"
// first, "Mainz" last.
const std::vector<std::string>& CityNames();
bool IsCityName(const std::string& name);

// The assets folder: $OCTOLINE_ASSETS when set and not empty, else the one
// installed beside the executable, else the source tree's assets folder the
// build was configured with (see FindAssetsDirectory).
std::string AssetsDir();
// <assetsDir>/cities/<city>.json
std::string CityFilePath(const std::string& city, const std::string& assetsDir);
// Loads a city's level file; an unknown city name is an error like a broken file.
LevelLoadResult LoadCity(const std::string& city, const std::string& assetsDir = AssetsDir());

} // namespace octo
