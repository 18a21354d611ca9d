#pragma once
// The persistent key-value store of strings and integers. Writes update memory
// at once (reads in this process see them) and reach the disk by the end of
// the frame at the latest, coalesced, without stalling the frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace octo {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual std::optional<int64_t> GetInt(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual void SetInt(const std::string& key, int64_t value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Hands this frame's writes to the disk writer (called by the engine at
    // the end of every frame; does not wait).
    virtual void EndFrame() = 0;
    // Blocks until every write so far is durable (quit, scene change).
    virtual void Flush() = 0;
};

// A store that lives only in memory (tests).
std::unique_ptr<KeyValueStore> CreateMemoryStore();

} // namespace octo
