#include "game/level/Cities.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/io/InstallPaths.h"

namespace octo {

const std::vector<std::string>& CityNames() {
    // Unlock thresholds 0, 500, 1000, 1000, 2000, 2500, 3000, 5000, 7000, 10000;
    // of the two that open together, Johannesburg is tested first.
    static const std::vector<std::string> names{"Madrid",    "Detroit", "Johannesburg", "London", "Kyoto",
                                                "Liverpool", "Milan",   "Montreal",     "Moscow", "Mainz"};
    return names;
}

bool IsCityName(const std::string& name) {
    const auto& names = CityNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string AssetsDir() {
#ifdef OCTOLINE_SOURCE_ASSETS
    return FindAssetsDirectory(OCTOLINE_SOURCE_ASSETS);
#else
    return FindAssetsDirectory("assets");
#endif
}

std::string CityFilePath(const std::string& city, const std::string& assetsDir) {
    return (std::filesystem::path(assetsDir) / "cities" / (city + ".json")).string();
}

LevelLoadResult LoadCity(const std::string& city, const std::string& assetsDir) {
    if (!IsCityName(city)) {
        LevelLoadResult result;
        result.Errors.push_back(city + ": not one of the ten cities");
        return result;
    }
    return LoadLevel(CityFilePath(city, assetsDir));
}

} // namespace octo
