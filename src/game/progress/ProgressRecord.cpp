#include "game/progress/ProgressRecord.h"

namespace octo {

void Describe(Archive& a, ProgressRecord& r) {
    a.Field("_score", r._score);
    a.Field("_isGameSaved", r._isGameSaved);
    a.Field("_savedGame", r._savedGame);
}

} // namespace octo
