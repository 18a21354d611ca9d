#pragma once
// Settings read once at start: assets/settings.json, overridden by the
// environment. Checked before anything opens, so a bad value stops the game
// with a message naming the setting.
#include <string>
#include <string_view>

namespace octo {

struct AppSettings {
    // The ad service's application key; setting "adsAppKey", environment
    // variable OCTOLINE_ADS_APP_KEY.
    std::string adsAppKey;
};

// The settings file shipped in the assets folder.
std::string DefaultSettingsPath();

// Reads `path`, then applies `envAdsAppKey` (the value of
// OCTOLINE_ADS_APP_KEY, null when unset). False with a one-line `error`
// naming the setting or the file.
bool LoadSettings(const std::string& path, const char* envAdsAppKey, AppSettings& out, std::string& error);
// The same for text already read; `source` names it in messages.
bool ParseSettings(std::string_view text, const std::string& source, const char* envAdsAppKey,
                   AppSettings& out, std::string& error);

} // namespace octo
