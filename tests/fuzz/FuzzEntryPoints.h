#pragma once
// What the fuzzers feed, as plain functions: each takes one input, runs it
// through the game's own entry point, and returns an empty string, or what
// went wrong when an invariant broke (a crash or a sanitizer report ends the
// run on its own). The fuzzers (built with -DOCTOLINE_FUZZ=ON) and the
// ordinary test build (replaying the corpora) call the very same functions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace octo::fuzz {

// The text as the stored "UserProgress" of a real resume of Madrid: a few
// frames, then the quit path. A refused text is kept whole under
// "UserProgress.corrupt"; an accepted one saves a text that is accepted again.
std::string SaveResume(std::string_view text);
// A level file: refused with messages, or accepted with every number in the
// bounds the game can play.
std::string LevelFile(std::string_view text);
// A gesture script: refused with one line naming the file, or parsed into
// gestures that each lift before the next presses.
std::string GestureScriptFile(std::string_view text);
// The settings file.
std::string SettingsFile(std::string_view text);

// The fuzzer's view of the input.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace octo::fuzz
