/*
 * Keeps all entries in one map that setters change and getters search, with nothing written to
 * disk, so the contents go when the object does.
 */
#include <map>
#include <variant>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreBatch.h"

namespace octo {
namespace {

class MemoryStore final : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
    std::vector<std::string> Keys() const override { return StoreKeys(_values); }
    std::optional<std::string> GetString(const std::string& key) const override {
        return FindValue<std::string>(_values, key);
    }
    std::optional<int64_t> GetInt(const std::string& key) const override {
        return FindValue<int64_t>(_values, key);
    }
    void SetString(const std::string& key, std::string value) override {
        _values[key] = MakeStoreText(std::move(value));
    }
    // A key has one value of either kind: SetInt("a", 1) after SetString("a", "x") replaces the
    // text.
    void SetInt(const std::string& key, int64_t value) override { _values[key] = value; }
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    // A write is complete when its setter returns, so there is nothing to hand over or wait for.
    void EndFrame() override {}
    void Flush() override {}

private:
    StoreValues _values;
};

} // namespace

std::unique_ptr<KeyValueStore> CreateMemoryStore() {
    return std::make_unique<MemoryStore>();
}

} // namespace octo
