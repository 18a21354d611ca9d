#pragma once
// A memory store to build test stores on: every call goes to an inner memory
// store, and a test store overrides only the calls it watches or bends.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace octo::testing {

class ForwardingStore : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override { return _inner->HasKey(key); }
    std::vector<std::string> Keys() const override { return _inner->Keys(); }
    std::optional<std::string> GetString(const std::string& key) const override {
        return _inner->GetString(key);
    }
    std::optional<int64_t> GetInt(const std::string& key) const override { return _inner->GetInt(key); }
    void SetString(const std::string& key, std::string value) override {
        _inner->SetString(key, std::move(value));
    }
    void SetInt(const std::string& key, int64_t value) override { _inner->SetInt(key, value); }
    void DeleteKey(const std::string& key) override { _inner->DeleteKey(key); }
    void EndFrame() override { _inner->EndFrame(); }
    void Flush() override { _inner->Flush(); }
    bool HoldsWrites() const override { return _inner->HoldsWrites(); }

private:
    std::unique_ptr<KeyValueStore> _inner = CreateMemoryStore();
};

} // namespace octo::testing
