/*
 * Turns a city name into loaded level data by checking it against kCities, building the file path
 * and passing that to the level loader.
 */
#include "game/level/Cities.h"

#include <cstdlib>
#include <filesystem>

#include "game/level/CityTable.h"
#include "platform/io/InstallPaths.h"

namespace octo {

const std::vector<std::string>& CityNames() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const CityEntry& city : kCities)
            out.emplace_back(city.name);
        return out;
    }();
    return names;
}

bool IsCityName(const std::string& name) {
    return FindCity(name) != nullptr;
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
    // Only listed names become part of a path; any other ends here, before a file is touched.
    if (!IsCityName(city)) {
        LevelLoadResult result;
        result.Errors.push_back(city + ": not one of the ten cities");
        return result;
    }
    return LoadLevel(CityFilePath(city, assetsDir));
}

} // namespace octo
