#pragma once
// The stored part of the player's progress: the text under "UserProgress" is
// this record's JSON, exactly these three members in this order.
#include <cstdint>
#include <memory>
#include <optional>

#include "game/save/GameState.h"

namespace octo {

struct ProgressRecord {
    int32_t _score = 0;
    bool _isGameSaved = false; // whether _savedGame is a game to resume
    // None after a reset; written as a record of defaults then.
    std::optional<GameState> _savedGame;
    friend bool operator==(const ProgressRecord&, const ProgressRecord&) = default;
};

void Describe(Archive& a, ProgressRecord& r);

// The record as the progress keeps it: the saved game shared, and never
// changed once built, so that the text can be made from a copy of this on
// another thread while the game goes on. Written exactly as ProgressRecord;
// for writing only (a text is read into a ProgressRecord).
struct SharedProgressRecord {
    int32_t _score = 0;
    bool _isGameSaved = false;
    std::shared_ptr<const GameState> _savedGame; // none: written as a record of defaults
};

void Describe(Archive& a, SharedProgressRecord& r);

} // namespace octo
