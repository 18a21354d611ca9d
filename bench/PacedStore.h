#pragma once
// A memory store paced like the game's SQLite store at 60 frames a second:
// its writer's turn comes every 30th frame (the half second between commits)
// and at once after CommitSoon, so that a benchmark's frames make the saved
// game's snapshot and text as often as the shipped game does, always on the
// same frames. Frames() and Commits() say how many frames ended and how many
// of them handed a commit over.
#include <memory>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace octo::bench {

class PacedStore final : public KeyValueStore {
public:
    static constexpr int kFramesPerCommit = 30;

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
    void EndFrame() override {
        if (CommitDue()) {
            ++_commits;
            _sinceCommit = 0;
        } else {
            ++_sinceCommit;
        }
        _soon = false;
        ++_frames;
    }
    void Flush() override {}
    void CommitSoon() override { _soon = true; }
    bool CommitDue() const override { return _soon || _sinceCommit + 1 >= kFramesPerCommit; }

    long Frames() const { return _frames; }
    long Commits() const { return _commits; }

private:
    std::unique_ptr<KeyValueStore> _inner = CreateMemoryStore();
    int _sinceCommit = 0;
    bool _soon = false;
    long _frames = 0;
    long _commits = 0;
};

} // namespace octo::bench
