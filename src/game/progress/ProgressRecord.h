#pragma once
// The stored part of the player's progress: the text under "UserProgress" is
// this record's JSON, exactly these three members in this order.
#include <cstdint>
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

} // namespace octo
