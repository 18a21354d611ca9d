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
using StoreValues = std::map<std::string, StoreValue>;

// The value under `key` when it holds a T; none when absent or of the other type.
template <typename T> std::optional<T> FindValue(const StoreValues& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
}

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
