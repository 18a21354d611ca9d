/*
 * Feeds arbitrary text to the save, level, gesture script and settings readers and checks what
 * they promise about it. Each entry point returns an empty string when the promises hold and
 * otherwise a sentence naming the broken one, which the corpus replay compares with "". Refusing a
 * text is a valid outcome, but a refusal has duties too: a readable message, or for a save, the
 * text kept whole. SaveResume runs a whole engine around the text, while the other three call one
 * parser and inspect its result.
 */
#include "FuzzEntryPoints.h"

#include <cmath>

#include "app/GestureScript.h"
#include "app/Settings.h"
#include "city/GameController.h"
#include "city/NetworkCheck.h"
#include "game/level/LevelLoader.h"
#include "game/progress/ProgressRecord.h"
#include "game/progress/UserProgress.h"
#include "game/save/GameStateCheck.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/CityScene.h"

namespace octo::fuzz {
namespace {

// Inputs are hostile by design; their messages are noise here.
void Quiet() {
    SetLogThreshold(LogLevel::Off);
}

// Far more than the fields of a level file: more messages than this are repeats.
constexpr size_t kMaxLevelMessages = 100;

// One line, no control characters: what a message may look like.
bool IsOneLine(const std::string& message) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // compare below 0x20 and fail a good message.
    for (char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return !message.empty();
}

} // namespace

// Plants the text as the stored save, resumes the city from it, plays briefly and shuts down, then
// judges the store. A text found under the corrupt key must equal the input; otherwise whatever
// stands under the save name must read back cleanly.
std::string SaveResume(std::string_view text) {
    Quiet();
    auto owned = CreateMemoryStore();
    // Bound now because ownership moves into the engine below, after which owned can no longer be
    // used.
    KeyValueStore& store = *owned;
    store.SetString(UserProgress::SaveName, std::string(text));
    std::string violation;
    {
        Engine engine({CreateHeadlessDisplay(), std::move(owned), nullptr, 1});
        std::unique_ptr<UserProgress> progress = UserProgress::Load(engine);
        engine.RegisterScene("Madrid",
                             [&progress](Scene& scene) { BuildCityScene(scene, "Madrid", *progress); });
        engine.LoadScene("Madrid");
        // A step of zero seconds, so the network is checked before any game time has passed.
        engine.Step(0.0f);
        // Whatever was resumed keeps the network's rules.
        if (auto* controller = engine.ActiveScene()->FindComponent<GameController>()) {
            std::vector<std::string> faults = FindNetworkFaults(*controller);
            if (!faults.empty()) violation = "the resumed network breaks a rule: " + faults.front();
        }
        for (int frame = 0; frame < 4; ++frame)
            engine.Step(0.25f);
        engine.Shutdown();
        // Released only after the shutdown, since the scene was built with a reference to this
        // progress.
        progress.reset();

        std::optional<std::string> corrupt = engine.Store().GetString(UserProgress::CorruptSaveName);
        // A network fault found earlier is kept: the empty branch stops the store checks from
        // overwriting it.
        if (!violation.empty()) {
        } else if (corrupt) {
            if (*corrupt != text) violation = "a refused save was not kept whole under UserProgress.corrupt";
        } else if (auto saved = engine.Store().GetString(UserProgress::SaveName)) {
            // Accepted: what the game wrote back must be accepted again.
            ProgressRecord record;
            // Parsing alone is not enough: a warning or a single defaulted field also counts,
            // because the game wrote this text itself.
            JsonReadResult again = FromJson(*saved, record);
            if (!again || !again.warnings.empty() || again.defaultedCount != 0)
                violation = "the resumed game saved a text that does not read back";
            else if (record._isGameSaved && record._savedGame)
                if (auto fault = FindSaveFault(*record._savedGame))
                    violation = "the resumed game saved an inconsistent game: " + *fault;
        }
    }
    return violation;
}

std::string LevelFile(std::string_view text) {
    Quiet();
    LevelLoadResult result = LoadLevelFromText(std::string(text), "fuzz.json");
    if (!result.Ok()) {
        if (result.Errors.empty()) return "a refused level gave no message";
        // One message per fault class: a file of many repeats is not a flood.
        if (result.Errors.size() > kMaxLevelMessages)
            return "a level gave " + std::to_string(result.Errors.size()) + " messages";
        // rfind from position 0 can match only at the start, so this demands the file name passed
        // to the loader as a prefix.
        for (const std::string& e : result.Errors)
            if (!IsOneLine(e) || e.rfind("fuzz.json: ", 0) != 0)
                return "a level message is not one line: " + e;
        return {};
    }
    using namespace level_bounds;
    const LevelProperties& p = result.Level->Properties;
    if (p.StartStations < 0 || p.StartStations > kMaxStartStations || p.StartLocomotives < 0 ||
        p.StartLocomotives > kMaxStartLocomotives || p.Lines.empty() || p.Lines.size() > kMaxLines ||
        p.StartLines < 0 || static_cast<size_t>(p.StartLines) > p.Lines.size())
        return "an accepted level has a count out of bounds";
    // Written as a negated range so that NaN fails: its comparisons are false, and the negation
    // turns that into a violation.
    if (!(p.PassengersInterval >= kMinInterval && p.PassengersInterval <= kMaxInterval) ||
        !(p.StationsInterval >= kMinInterval && p.StationsInterval <= kMaxInterval) ||
        p.FullStationDuration < 1 || p.FullStationDuration > kMaxFullStationDuration)
        return "an accepted level has a time out of bounds";
    if (p.StartCrossings < 0 || p.StartCrossings > kMaxStartCrossings || p.Water.size() > kMaxWaterAreas)
        return "an accepted level has water or crossings out of bounds";
    for (const WaterArea& area : p.Water) {
        if (area.size() < 3 || area.size() > kMaxWaterPoints)
            return "an accepted water area has too few or many points";
        for (Vec2 point : area)
            if (!(std::fabs(point.x) <= kMaxWaterCoordinate && std::fabs(point.y) <= kMaxWaterCoordinate))
                return "an accepted water point is off the map";
    }
    return {};
}

std::string GestureScriptFile(std::string_view text) {
    Quiet();
    std::string error;
    std::optional<GestureScript> script = ParseGestureScript(text, "fuzz.json", error);
    if (!script) {
        if (!IsOneLine(error) || error.rfind("fuzz.json: ", 0) != 0)
            return "a script message is not one line: " + error;
        return {};
    }
    // Starts below zero so that a first gesture at 0 passes the strict comparison.
    double lift = -1;
    for (const Gesture& g : script->gestures) {
        if (!std::isfinite(g.at) || !(g.at > lift) || g.path.empty())
            return "an accepted gesture is out of order";
        for (const ScriptPoint& point : g.path)
            if (!IsOneLine(DescribePoint(point))) return "a point's description is not one line";
        // The next gesture must start strictly later than this: at 0 with duration 0.5 and hold
        // 0.25 the lift is 0.75, so a start of 0.75 is a violation.
        lift = g.at + g.duration + g.hold;
    }
    return {};
}

std::string SettingsFile(std::string_view text) {
    Quiet();
    AppSettings settings;
    std::string error;
    if (ParseSettings(text, "settings.json", nullptr, settings, error)) {
        if (!IsValidAdsAppKey(settings.adsAppKey)) return "accepted settings hold an invalid key";
    } else if (!IsOneLine(error)) {
        return "a settings message is not one line: " + error;
    }
    return {};
}

} // namespace octo::fuzz
