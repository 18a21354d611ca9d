/*
 * Both record types are written with the same member names in the same order, so their JSON
 * matches.
 */
#include "game/progress/ProgressRecord.h"

#include <cassert>

namespace octo {

void Describe(Archive& a, ProgressRecord& r) {
    a.Field("_score", r._score);
    a.Field("_isGameSaved", r._isGameSaved);
    a.Field("_savedGame", r._savedGame);
}

void Describe(Archive& a, SharedProgressRecord& r) {
    assert(!a.IsReading() && "a shared game is never read into");
    a.Field("_score", r._score);
    a.Field("_isGameSaved", r._isGameSaved);
    // A named object, so the conditional below yields a reference and copies no game.
    GameState defaults{};
    // A writer only reads the game it is given.
    a.Field("_savedGame", r._savedGame ? const_cast<GameState&>(*r._savedGame) : defaults);
}

} // namespace octo
