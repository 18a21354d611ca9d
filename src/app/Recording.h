#pragma once
// A recorded game: where it started (the seed, the scene, a new or resumed
// game and every stored value, the save it resumed among them), the gesture
// script of everything that entered its steps (Recorder), and where it ended
// (the number of steps and every stored value after the quit). Replaying the
// script from the same start ends in the same stored values, byte for byte.
//
// File format: a gesture script with one more member,
//   "recording": {"seed": N, "city": "Madrid", "new": true, "screen": [W, H],
//                 "steps": N, "end": T, "start": {KEY: VALUE}, "final": {KEY: VALUE}}
// where "city" is absent for a game started in the menu and each VALUE is a
// text or a whole number.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/GestureScript.h"

namespace octo {

class KeyValueStore;

// The store's values by key, recordings left out.
using StoreSnapshot = std::map<std::string, std::variant<std::string, int64_t>>;
StoreSnapshot TakeStoreSnapshot(const KeyValueStore& store);
// Sets every value of `snapshot` in `store`.
void RestoreStoreSnapshot(const StoreSnapshot& snapshot, KeyValueStore& store);
// The keys whose values differ, or that only one of them holds, in order;
// none when they are equal.
std::vector<std::string> DifferingKeys(const StoreSnapshot& a, const StoreSnapshot& b);

struct RecordingStart {
    uint64_t seed = 0;
    std::string city; // empty: the menu
    bool newGame = false;
    Vec2 screen{1280, 720};
    StoreSnapshot store;
};

struct Recording {
    RecordingStart start;
    GestureScript script;
    int64_t steps = 0;
    double end = 0; // the run-clock time of the last step
    StoreSnapshot final;
};

std::string RecordingText(const Recording& recording);
// On failure sets `error` to one line naming `source` and the member.
std::optional<Recording> ParseRecording(std::string_view text, const std::string& source, std::string& error);
std::optional<Recording> LoadRecording(const std::string& path, std::string& error);

// The store keeps the last recording of each city under this prefix and the
// city's name ("Recording.Madrid"), when it is no longer than the limit.
inline constexpr std::string_view kRecordingKeyPrefix = "Recording.";
constexpr size_t kMaxStoredRecordingBytes = size_t{4} << 20;
std::string RecordingKey(const std::string& city);

} // namespace octo
