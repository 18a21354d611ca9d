/*
 * ReadTotalScore tells apart a usable integer, a negative one and a key that GetInt finds no
 * integer under; a missing key gives 0 without a warning.
 */
#include "game/progress/TotalScore.h"

#include "platform/io/Quoted.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace octo {

int64_t ReadTotalScore(const KeyValueStore& store) {
    if (std::optional<int64_t> total = store.GetInt(kTotalScoreKey)) {
        if (*total >= 0) return *total;
        LogWarning() << "the stored \"" << kTotalScoreKey << "\" " << *total
                     << " is negative; it counts as 0";
        return 0;
    }
    // GetInt gave nothing although the key exists; the warning quotes the value only when
    // GetString returns it.
    if (store.HasKey(kTotalScoreKey)) {
        std::optional<std::string> text = store.GetString(kTotalScoreKey);
        LogWarning() << "the stored \"" << kTotalScoreKey << "\" is not a whole number"
                     << (text ? " (" + Quoted(*text) + ")" : std::string()) << "; it counts as 0";
    }
    return 0;
}

void WriteTotalScore(KeyValueStore& store, int64_t total) {
    store.SetInt(kTotalScoreKey, total);
}

} // namespace octo
