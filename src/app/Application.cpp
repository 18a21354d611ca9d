#include "app/Application.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "app/Autoplay.h"
#include "app/Cities.h"
#include "app/CommandLine.h"
#include "app/GestureDriver.h"
#include "app/MainLoop.h"
#include "app/QuitSignals.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/Scenes.h"
#include "app/ScriptTargets.h"
#include "app/Settings.h"
#include "app/ShownUiJson.h"
#include "app/StoreCommands.h"
#include "game/level/Cities.h"
#include "game/progress/UserProgress.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/io/BoundedRead.h"
#include "platform/io/Quoted.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/SdlDisplay.h"
#include "platform/store/DataDirectoryLock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/web/WebPage.h"

namespace octo {

namespace {

int Fail(std::ostream& err, const std::string& message, int code = kExitFailure) {
    err << "octoline: " << message << '\n';
    return code;
}

std::string DataDirectory(const AppOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // The page keeps that folder in IndexedDB.
    return web::InBrowser() ? std::string(web::kStoreFolder) : DefaultDataDirectory();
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
    if (directory.empty()) {
        error = "cannot find where to keep the store: XDG_DATA_HOME (an absolute path) and HOME are both "
                "unset or empty; give a folder with --data-dir";
        return nullptr;
    }
    std::string reason;
    StoreOptions storeOptions;
    // Reading needs no write access: a read-only data directory still answers.
    storeOptions.readOnly = options.store && options.store->action == StoreCommand::Action::Get;
    if (web::InBrowser()) {
        // No threads: the frame commits, and the page copies each commit
        // to IndexedDB.
        storeOptions.backgroundWriter = false;
        storeOptions.afterCommit = [] { web::PersistStore(); };
    }
    auto store = OpenSqliteStore(directory, storeOptions, reason);
    if (!store) error = "cannot open the store in " + Quoted(directory) + ": " + reason;
    return store;
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// A replay plays in a store of its own: in memory, or in an empty --data-dir
// (whose end state can then be read with `store get`), never over a game.
std::unique_ptr<KeyValueStore> OpenReplayStore(const AppOptions& options, const Recording& recording,
                                               std::unique_ptr<DataDirectoryLock>& lock, std::string& error) {
    std::unique_ptr<KeyValueStore> store;
    if (options.dataDir.empty()) {
        store = CreateMemoryStore();
    } else {
        if (!LockDataDirectory(options, lock, error)) return nullptr;
        store = OpenStore(options, error);
        if (!store) return nullptr;
        if (!store->Keys().empty()) {
            error = "--replay: " + Escaped(options.dataDir) +
                    " already holds a store; give a new or empty directory (or none, to replay in memory)";
            return nullptr;
        }
    }
    RestoreStoreSnapshot(recording.start.store, *store);
    return store;
}

// Writes the run's recording to --record's file and keeps it in the store
// for every city played. False (with `error`) when the file cannot be written.
bool KeepRecording(const AppOptions& options, const Recorder& recorder, RecordingStart start,
                   KeyValueStore& store, std::string& error) {
    if (recorder.Steps() == 0) return true;
    Recording recording;
    start.screen = recorder.FirstScreen();
    recording.start = std::move(start);
    recording.script = recorder.Script();
    recording.steps = recorder.Steps();
    recording.end = recorder.End();
    recording.final = TakeStoreSnapshot(store);
    const std::string text = RecordingText(recording);
    bool ok = true;
    if (!options.recordPath.empty()) {
        std::ofstream file(options.recordPath, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) {
            error = "--record: cannot write " + Quoted(options.recordPath);
            ok = false;
        }
    }
    for (const std::string& scene : recorder.Scenes()) {
        if (!IsCityName(scene)) continue;
        if (text.size() <= kMaxStoredRecordingBytes) {
            store.SetString(RecordingKey(scene), text);
        } else {
            // An older game is no longer the last one.
            store.DeleteKey(RecordingKey(scene));
            LogInfo() << "the recording of this game (" << DescribeSize(text.size())
                      << ") is too long to keep";
        }
    }
    store.EndFrame();
    store.Flush();
    return ok;
}

// Whether the replay ended where the recorded game did; says so either way.
bool CheckReplay(const Recording& recording, const MainLoop& loop, const KeyValueStore& store,
                 std::string& error) {
    const StoreSnapshot final = TakeStoreSnapshot(store);
    const std::vector<std::string> keys = DifferingKeys(recording.final, final);
    if (loop.Steps() != recording.steps || !keys.empty()) {
        std::string differ;
        for (const std::string& key : keys)
            differ += (differ.empty() ? "; the stored " : ", ") + Quoted(key);
        if (!keys.empty()) differ += keys.size() == 1 ? " differs" : " differ";
        error = "replay: the game ended otherwise than recorded (" + std::to_string(loop.Steps()) +
                " steps of " + std::to_string(recording.steps) + differ + ")";
        return false;
    }
    auto size = [&](const char* k) -> std::string {
        auto it = final.find(k);
        if (it == final.end()) return "none";
        if (const auto* text = std::get_if<std::string>(&it->second))
            return std::to_string(text->size()) + " bytes";
        return std::to_string(std::get<int64_t>(it->second));
    };
    LogInfo() << "replay: ended as recorded after " << loop.Steps() << " steps; UserProgress "
              << size("UserProgress") << ", Totalscore " << size("Totalscore");
    return true;
}

int ExportReplay(const ReplayExport& command, const KeyValueStore& store, std::ostream& err) {
    std::optional<std::string> text = store.GetString(RecordingKey(command.city));
    if (!text) {
        err << "octoline: replay export: no recorded game of " << command.city << " in the store\n";
        return kExitFailure;
    }
    std::ofstream file(command.file, std::ios::binary | std::ios::trunc);
    file << *text;
    file.close();
    if (!file) {
        err << "octoline: replay export: cannot write " << Quoted(command.file) << '\n';
        return kExitFailure;
    }
    return 0;
}

int RunGame(AppOptions options, std::ostream& err) {
    // A page has neither signals nor threads; it is closed, not interrupted.
    std::optional<QuitWatchdog> watchdog;
    if (!web::InBrowser()) {
        InstallQuitSignals();
        watchdog.emplace();
    }
    options.quitButton = !web::InBrowser();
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
    // A replay starts where the recorded game started.
    std::optional<Recording> replay;
    if (!options.replayPath.empty()) {
        replay = LoadRecording(options.replayPath, error);
        if (!replay) return Fail(err, error);
        if (!replay->start.city.empty() && !IsCityName(replay->start.city))
            return Fail(err, Escaped(options.replayPath) + ": recording.city: unknown city " +
                                 Quoted(replay->start.city));
        options.city = replay->start.city;
        options.newGame = replay->start.newGame;
        options.seed = replay->start.seed;
        if (!options.windowGiven) {
            options.windowWidth = static_cast<int>(replay->start.screen.x);
            options.windowHeight = static_cast<int>(replay->start.screen.y);
        }
        script = replay->script;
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
    std::unique_ptr<KeyValueStore> store;
    if (replay) {
        store = OpenReplayStore(options, *replay, lock, error);
    } else if (LockDataDirectory(options, lock, error)) {
        store = OpenStore(options, error);
    }
    if (!store) return Fail(err, error);
    // What the recording starts from, read before the game touches anything.
    const uint64_t seed = options.seed.value_or(ClockSeed());
    std::optional<Recorder> recorder;
    RecordingStart recordedStart{seed, options.city, options.newGame, {}, {}};
    if (!replay) {
        recorder.emplace();
        recordedStart.store = TakeStoreSnapshot(*store);
    }

    std::unique_ptr<Display> display;
    if (options.headless) {
        display = CreateHeadlessDisplay(options.windowWidth, options.windowHeight);
    } else {
        DisplayConfig config;
        config.width = options.windowWidth;
        config.height = options.windowHeight;
        config.fullscreen = options.fullscreen;
        config.keepFrames = !options.screenshotPath.empty();
        if (web::InBrowser()) {
            // The page is as large as the phone's screen, whatever it is.
            config.minWidth = 0;
            config.minHeight = 0;
        }
        display = CreateSdlDisplay(config, error);
        if (!display) return Fail(err, "cannot open a window: " + error);
    }
    if (replay) display->FixSize(replay->start.screen);

    // Sound only with a window; a machine without an audio device plays silently.
    std::unique_ptr<AudioDevice> audio;
    if (!options.headless) {
        std::string why;
        audio = CreateSdlAudio(why);
        if (!audio) LogDebug() << "no sound: " << why;
    }
    Engine engine({std::move(display), std::move(store), CreateOfflineAds(), seed});
    engine.SetAudio(std::move(audio));
    // The progress record lives for the whole run and saves at every end of
    // frame; it goes after the last scene (the main loop shuts the engine
    // down) and before the engine.
    std::unique_ptr<UserProgress> progress = UserProgress::Load(engine);
    RegisterScenes(engine, *progress, options);
    std::string start = options.StartScene();
    if (!engine.LoadScene(start)) {
        progress.reset();
        return Fail(err, "scene '" + start + "' is not available");
    }

    std::optional<GestureDriver> driver;
    if (script) driver.emplace(std::move(*script), MakePointResolver(MakeScriptTargets(engine)));

    std::optional<Autoplay> bot;
    if (options.autoplay) bot.emplace(engine, *progress, MakeScriptTargets(engine), seed);

    LoopSettings loop;
    if (bot) loop.player = [&bot](double now, std::vector<PointerSample>& out) { bot->Advance(now, out); };
    loop.fixedStep = options.headless;
    loop.seconds = options.seconds;
    loop.screenshotPath = options.screenshotPath;
    loop.screenshotAt = options.screenshotAt;
    loop.onQuitPath = [&watchdog] {
        if (watchdog) watchdog->QuitPathStarted();
    };
    loop.recorder = recorder ? &*recorder : nullptr;
    if (replay) {
        loop.replay = true;
        loop.seconds = replay->end;
    }
    MainLoop mainLoop(engine, loop, driver ? &*driver : nullptr);
    if (web::InBrowser()) {
        // The page's "where is this?", answered as a gesture script's point.
        web::OnLocate([resolve = MakePointResolver(MakeScriptTargets(engine))](const std::string& text,
                                                                               float& x, float& y) {
            std::string pointError;
            auto point = ParseGestureScript(R"({"gestures": [{"at": 0, "path": [)" + text + "]}]}", "point",
                                            pointError);
            if (!point) return false;
            std::optional<Vec2> at = resolve(point->gestures[0].path[0], pointError);
            if (!at) return false;
            x = at->x;
            y = at->y;
            return true;
        });
        web::OnDescribeUi([&engine] { return ShownUiJson(engine); });
        // A hidden page may never get another frame: pause now (as a window
        // put away does) and put the game on disk.
        web::OnPageHidden([&engine, &mainLoop] {
            engine.GetDisplay().QueueWindowEvent({WindowEvent::Kind::Minimized});
            mainLoop.Frame(1.0f / 60); // one step, in which the game pauses
            engine.Store().Flush();
        });
    }
    int code = mainLoop.Run();
    if (bot) LogInfo() << bot->Summary();
    engine.Shutdown(); // the last scene lets go of the progress first
    progress.reset();
    if (code != 0) Fail(err, mainLoop.Error());
    if (recorder && !KeepRecording(options, *recorder, std::move(recordedStart), engine.Store(), error)) {
        Fail(err, error);
        if (code == 0) code = kExitFailure;
    }
    if (replay && code == 0) {
        // Stopped by the viewer or at a screenshot: there is no end to compare.
        if (mainLoop.EndedFromOutside() || !options.screenshotPath.empty()) {
            LogInfo() << "replay: stopped after " << mainLoop.Steps() << " of " << replay->steps << " steps";
        } else if (!CheckReplay(*replay, mainLoop, engine.Store(), error)) {
            Fail(err, error);
            code = kExitFailure;
        }
    }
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
        err << "octoline: OCTOLINE_LOG_LEVEL: expected debug, info, warning, error or off, got "
            << Quoted(variable) << "; using info\n";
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
    if (line.options.replayExport) {
        std::string error;
        AppOptions reading = line.options;
        reading.store = StoreCommand{}; // opened for reading only, as `store get`
        auto store = OpenStore(reading, error);
        if (!store) return Fail(err, error);
        return ExportReplay(*line.options.replayExport, *store, err);
    }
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
