#pragma once
// What the command line asks the application to do. Every field has the value
// used when its option is absent.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/log/LogLevel.h"

namespace octo {

// `octoline store get|set|delete KEY ...`: one edit of the key-value store.
struct StoreCommand {
    enum class Action { Get, Set, Delete };
    enum class ValueKind { Text, File, Int };
    Action action = Action::Get;
    std::string key;
    // Only for Set: which of --text, --file, --int gave the value.
    ValueKind kind = ValueKind::Text;
    std::string text; // --text, or the path for --file
    int64_t number = 0;
};

// `octoline replay export CITY FILE`: writes the city's last recorded game to FILE.
struct ReplayExport {
    std::string city;
    std::string file;
};

struct AppOptions {
    std::string city; // empty: the menu
    bool newGame = false;
    std::string dataDir;          // empty: the default data directory
    std::optional<uint64_t> seed; // none: seeded from the clock
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool headless = false;
    std::optional<double> seconds; // run this long, then quit
    std::string scriptPath;
    bool autoplay = false;    // the bot plays (see Autoplay)
    std::string recordPath;   // --record: where the recording of this run goes
    std::string replayPath;   // --replay: the recording to play back
    bool windowGiven = false; // --window was on the command line
    std::string screenshotPath;
    double screenshotAt = 0;          // game time of the screenshot, with screenshotPath
    std::optional<LogLevel> logLevel; // none: OCTOLINE_LOG_LEVEL, else info
    std::optional<StoreCommand> store;
    std::optional<ReplayExport> replayExport;
    // Not from the command line: the ad service's key, read from the settings
    // at start so the scenes can hand it to the ad service.
    std::string adsAppKey;
    // Whether the menu offers to quit (a browser page is closed, not quit).
    bool quitButton = true;

    // The scene opened at start: the city, or the menu.
    std::string StartScene() const;
};

} // namespace octo
