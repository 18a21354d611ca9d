/*
 * Finds the ad service key and checks it before handing it on. LoadSettings reads the file and
 * passes its text to ParseSettings, which picks the key from the environment or the JSON and puts
 * either through the same check. `out` is written only on success.
 */
#include "app/Settings.h"

#include "game/level/Cities.h"
#include "platform/ads/AdService.h"
#include "platform/io/BoundedRead.h"
#include "platform/io/Quoted.h"
#include "platform/json/JsonDocument.h"

namespace octo {

std::string DefaultSettingsPath() {
    return AssetsDir() + "/settings.json";
}

bool LoadSettings(const std::string& path, const char* envAdsAppKey, AppSettings& out, std::string& error) {
    std::string text;
    std::string reason;
    constexpr size_t kMaxSettingsBytes = size_t{1} << 20;
    // The file is needed even when the environment supplies the key: an unreadable one fails here.
    if (!ReadBoundedFile(path, kMaxSettingsBytes, text, reason)) {
        error = Escaped(path) + ": cannot read the settings (" + reason + ")";
        return false;
    }
    return ParseSettings(text, path, envAdsAppKey, out, error);
}

bool ParseSettings(std::string_view text, const std::string& source, const char* envAdsAppKey,
                   AppSettings& out, std::string& error) {
    const std::string path = Escaped(source);
    JsonDocument document;
    std::string reason;
    if (!ParseJsonDocument(text, document, reason)) {
        error = path + ": " + reason;
        return false;
    }
    const JsonValue root = document.Root();
    if (!root.IsObject()) {
        error = path + ": not a JSON object";
        return false;
    }
    std::string key;
    std::string origin;
    // Only null falls back to the file; a variable that is set but empty still replaces the file's
    // key.
    if (envAdsAppKey) {
        key = envAdsAppKey;
        origin = "OCTOLINE_ADS_APP_KEY";
    } else {
        auto it = root.Find("adsAppKey");
        if (!it || !it->IsString()) {
            error = path + ": adsAppKey: missing (the ad service's application key)";
            return false;
        }
        key = it->String();
        origin = path;
    }
    if (!IsValidAdsAppKey(key)) {
        // The message gives the key's origin and length but not the key itself.
        error = "adsAppKey (from " + origin + "): expected " + std::to_string(kAdsAppKeyLength) +
                " lowercase hexadecimal characters, got " + std::to_string(key.size()) + " characters";
        return false;
    }
    out.adsAppKey = std::move(key);
    return true;
}

} // namespace octo
