#pragma once
// The values the store keeps and the unit of work handed to the disk writer.
// Internal to the store; game code sees only KeyValueStore.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/store/SharedText.h"

namespace octo {

using StoreText = std::shared_ptr<const SharedText>;
using StoreValue = std::variant<StoreText, int64_t>;
using StoreValues = std::map<std::string, StoreValue>;

inline StoreValue MakeStoreText(std::string text) {
    return std::make_shared<const SharedText>(std::move(text));
}
// A text that `make` makes when it is first read.
inline StoreValue MakeLaterText(std::function<std::string()> make) {
    return std::make_shared<const SharedText>(std::move(make));
}

// The value under `key` when it holds a T (std::string or int64_t); none when
// absent or of the other type.
template <typename T> std::optional<T> FindValue(const StoreValues& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>) {
        const auto* text = std::get_if<StoreText>(&it->second);
        if (text == nullptr || *text == nullptr) return std::nullopt;
        return (*text)->Get();
    } else {
        const auto* number = std::get_if<T>(&it->second);
        if (number == nullptr) return std::nullopt;
        return *number;
    }
}

inline std::vector<std::string> StoreKeys(const StoreValues& values) {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values)
        keys.push_back(entry.first);
    return keys;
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
