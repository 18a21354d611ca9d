#pragma once
// A memory store that counts the writes of the progress text and the flushes,
// so tests can tell how many saves really reached the store.
#include <memory>
#include <optional>
#include <string>

#include "game/progress/UserProgress.h"
#include "platform/store/KeyValueStore.h"

namespace octo::testing {

class CountingStore final : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override { return _inner->HasKey(key); }
    std::optional<std::string> GetString(const std::string& key) const override {
        return _inner->GetString(key);
    }
    std::optional<int64_t> GetInt(const std::string& key) const override { return _inner->GetInt(key); }
    void SetString(const std::string& key, std::string value) override {
        if (key == UserProgress::SaveName) ++progressWrites;
        _inner->SetString(key, std::move(value));
    }
    void SetInt(const std::string& key, int64_t value) override { _inner->SetInt(key, value); }
    void DeleteKey(const std::string& key) override { _inner->DeleteKey(key); }
    void EndFrame() override {}
    void Flush() override { ++flushes; }

    std::optional<std::string> Progress() const { return GetString(UserProgress::SaveName); }

    int progressWrites = 0;
    int flushes = 0;

private:
    std::unique_ptr<KeyValueStore> _inner = CreateMemoryStore();
};

} // namespace octo::testing
