#include "app/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/level/Cities.h"
#include "platform/ads/AdService.h"

namespace octo {

std::string DefaultSettingsPath() {
    return AssetsDir() + "/settings.json";
}

bool LoadSettings(const std::string& path, const char* envAdsAppKey, AppSettings& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the settings";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto root = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    std::string key;
    std::string origin;
    if (envAdsAppKey) {
        key = envAdsAppKey;
        origin = "OCTOLINE_ADS_APP_KEY";
    } else {
        auto it = root.find("adsAppKey");
        if (it == root.end() || !it->is_string()) {
            error = path + ": adsAppKey: missing (the ad service's application key)";
            return false;
        }
        key = it->get<std::string>();
        origin = path;
    }
    if (!IsValidAdsAppKey(key)) {
        error = "adsAppKey (from " + origin + "): expected " + std::to_string(kAdsAppKeyLength) +
                " lowercase hexadecimal characters, got " + std::to_string(key.size()) + " characters";
        return false;
    }
    out.adsAppKey = std::move(key);
    return true;
}

} // namespace octo
