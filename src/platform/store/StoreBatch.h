#pragma once
// The values the store keeps and the unit of work handed to the disk writer.
// Internal to the store; game code sees only KeyValueStore.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace octo {

using StoreValue = std::variant<std::string, int64_t>;

// The latest state of each key written since the last hand-over: a value, or
// std::nullopt for a deletion. Applied to the disk as one transaction.
using StoreBatch = std::map<std::string, std::optional<StoreValue>>;

// Folds `newer` into `older` so that each key keeps only its latest state.
inline void MergeBatch(StoreBatch& older, StoreBatch&& newer) {
    if (older.empty()) {
        older = std::move(newer);
        return;
    }
    for (auto& [key, state] : newer)
        older.insert_or_assign(key, std::move(state));
}

} // namespace octo
