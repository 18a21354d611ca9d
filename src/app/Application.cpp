#include "app/Application.h"

#include <chrono>
#include <cstdlib>
#include <optional>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GestureDriver.h"
#include "app/MainLoop.h"
#include "app/QuitSignals.h"
#include "app/ScriptTargets.h"
#include "app/Settings.h"
#include "app/StoreCommands.h"
#include "game/level/Cities.h"
#include "game/progress/UserProgress.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/SdlDisplay.h"
#include "platform/store/DataDirectoryLock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"
#include "scenes/Scenes.h"

namespace octo {

namespace {

int Fail(std::ostream& err, const std::string& message, int code = kExitFailure) {
    err << "octoline: " << message << '\n';
    return code;
}

std::string DataDirectory(const AppOptions& options) {
    return options.dataDir.empty() ? DefaultDataDirectory() : options.dataDir;
}

// Held for the whole run by the game and by the store commands that write.
// False (with `error`) when another copy of the game has the directory.
bool LockDataDirectory(const AppOptions& options, std::unique_ptr<DataDirectoryLock>& lock,
                       std::string& error) {
    const std::string directory = DataDirectory(options);
    if (directory.empty()) return true; // opening the store says what is missing
    std::string reason;
    switch (DataDirectoryLock::Acquire(directory, lock, reason)) {
    case DataDirectoryLock::Outcome::Locked:
        return true;
    case DataDirectoryLock::Outcome::HeldElsewhere:
        error = reason;
        return false;
    case DataDirectoryLock::Outcome::Unavailable:
        // A read-only directory: nothing can be written there to protect.
        LogDebug() << reason;
        return true;
    }
    return true;
}

std::unique_ptr<KeyValueStore> OpenStore(const AppOptions& options, std::string& error) {
    std::string directory = DataDirectory(options);
    std::string reason;
    StoreOptions storeOptions;
    // Reading needs no write access: a read-only data directory still answers.
    storeOptions.readOnly = options.store && options.store->action == StoreCommand::Action::Get;
    auto store = OpenSqliteStore(directory, storeOptions, reason);
    if (!store) error = "cannot open the store in " + directory + ": " + reason;
    return store;
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int RunGame(AppOptions options, std::ostream& err) {
    InstallQuitSignals();
    QuitWatchdog watchdog;
    std::string error;
    AppSettings settings;
    if (!LoadSettings(DefaultSettingsPath(), std::getenv("OCTOLINE_ADS_APP_KEY"), settings, error))
        return Fail(err, error);
    options.adsAppKey = settings.adsAppKey;

    std::optional<GestureScript> script;
    if (!options.scriptPath.empty()) {
        script = LoadGestureScript(options.scriptPath, error);
        if (!script) return Fail(err, error);
    }

    if (!options.city.empty()) {
        // A city that cannot open must neither replace the stored game (--new)
        // nor let a headless run pass for a played one.
        LevelLoadResult level = LoadCity(options.city);
        if (!level.Ok()) {
            if (options.headless) return Fail(err, level.ErrorText());
            if (options.newGame)
                err << "octoline: --new: " << options.city << " cannot be opened; the stored game is kept\n";
            options.newGame = false;
        }
    }

    // Before the store opens: the other copy's game must not be read, played
    // and written over.
    std::unique_ptr<DataDirectoryLock> lock;
    if (!LockDataDirectory(options, lock, error)) return Fail(err, error);
    auto store = OpenStore(options, error);
    if (!store) return Fail(err, error);

    std::unique_ptr<Display> display;
    if (options.headless) {
        display = CreateHeadlessDisplay(options.windowWidth, options.windowHeight);
    } else {
        DisplayConfig config;
        config.width = options.windowWidth;
        config.height = options.windowHeight;
        config.fullscreen = options.fullscreen;
        config.keepFrames = !options.screenshotPath.empty();
        display = CreateSdlDisplay(config, error);
        if (!display) return Fail(err, "cannot open a window: " + error);
    }

    // Sound only with a window; a machine without an audio device plays silently.
    std::unique_ptr<AudioDevice> audio;
    if (!options.headless) {
        std::string why;
        audio = CreateSdlAudio(why);
        if (!audio) LogDebug() << "no sound: " << why;
    }
    const uint64_t seed = options.seed.value_or(ClockSeed());
    Engine engine({std::move(display), std::move(store), CreateOfflineAds(), seed});
    engine.SetAudio(std::move(audio));
    // The progress record lives for the whole run and saves at every end of frame.
    UserProgress::Install(engine);
    RegisterScenes(engine, options);
    std::string start = options.StartScene();
    if (!engine.LoadScene(start)) {
        UserProgress::Uninstall();
        return Fail(err, "scene '" + start + "' is not available");
    }

    std::optional<GestureDriver> driver;
    if (script) driver.emplace(std::move(*script), MakePointResolver(MakeScriptTargets(engine)));

    std::optional<Autoplay> bot;
    if (options.autoplay) bot.emplace(engine, MakeScriptTargets(engine), seed);

    LoopSettings loop;
    if (bot) loop.player = [&bot](double now, std::vector<PointerSample>& out) { bot->Advance(now, out); };
    loop.fixedStep = options.headless;
    loop.seconds = options.seconds;
    loop.screenshotPath = options.screenshotPath;
    loop.screenshotAt = options.screenshotAt;
    loop.onQuitPath = [&watchdog] { watchdog.QuitPathStarted(); };
    MainLoop mainLoop(engine, loop, driver ? &*driver : nullptr);
    int code = mainLoop.Run();
    if (bot) LogInfo() << bot->Summary();
    UserProgress::Uninstall();
    if (code != 0) Fail(err, mainLoop.Error());
    // The quit path's flush was the last attempt: a game that is not on disk
    // now is lost, and the exit code must say so.
    if (auto problem = engine.Store().Problem()) {
        Fail(err, std::string("the game could not be saved (") + ProblemWords(problem->kind) +
                      "): " + problem->message);
        if (code == 0) code = kExitFailure;
    }
    return code;
}

// The command line wins over the environment; a bad variable is named and
// the default kept, since a run should not fail over how chatty it is.
void ChooseLogLevel(const AppOptions& options, std::ostream& err) {
    if (options.logLevel) {
        SetLogThreshold(*options.logLevel);
        return;
    }
    const char* variable = std::getenv("OCTOLINE_LOG_LEVEL");
    if (variable == nullptr || *variable == '\0') return;
    if (std::optional<LogLevel> level = ParseLogLevel(variable))
        SetLogThreshold(*level);
    else
        err << "octoline: OCTOLINE_LOG_LEVEL: expected debug, info, warning, error or off, got '" << variable
            << "'; using info\n";
}

} // namespace

int RunApplication(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line = ParseCommandLine(args);
    switch (line.outcome) {
    case CommandLine::Outcome::Help:
        out << HelpText();
        return 0;
    case CommandLine::Outcome::Error:
        return Fail(err, line.error, kExitUsage);
    case CommandLine::Outcome::Run:
        break;
    }
    ChooseLogLevel(line.options, err);
    if (line.options.store) {
        std::string error;
        std::unique_ptr<DataDirectoryLock> lock;
        // A running game would write its own state over whatever is set here.
        if (line.options.store->action != StoreCommand::Action::Get &&
            !LockDataDirectory(line.options, lock, error))
            return Fail(err, "store: " + error);
        auto store = OpenStore(line.options, error);
        if (!store) return Fail(err, error);
        return RunStoreCommand(*line.options.store, *store, out, err);
    }
    return RunGame(std::move(line.options), err);
}

} // namespace octo
