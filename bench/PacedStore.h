#pragma once
// A memory store paced like the game's SQLite store at 60 frames a second:
// its writer's turn comes every 30th frame (the half second between commits)
// and at once after CommitSoon, so that a benchmark's frames make the saved
// game's snapshot and text as often as the shipped game does, always on the
// same frames. Frames() and Commits() say how many frames ended and how many
// of them handed a commit over, Texts() how many texts were given as work. A text given as the work that
// makes it is made on a thread of the store's own, as the game's disk writer does.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreBatch.h"

namespace octo::bench {

class PacedStore final : public KeyValueStore {
public:
    static constexpr int kFramesPerCommit = 30;

    PacedStore() : _maker([this] { Make(); }) {}
    ~PacedStore() override {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        _maker.join();
    }

    bool HasKey(const std::string& key) const override { return _later.count(key) || _inner->HasKey(key); }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys = _inner->Keys();
        for (const auto& entry : _later)
            keys.push_back(entry.first);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::optional<std::string> GetString(const std::string& key) const override {
        if (auto it = _later.find(key); it != _later.end()) return it->second->Get();
        return _inner->GetString(key);
    }
    std::optional<int64_t> GetInt(const std::string& key) const override {
        return _later.count(key) ? std::nullopt : _inner->GetInt(key);
    }
    void SetString(const std::string& key, std::string value) override {
        _later.erase(key);
        _inner->SetString(key, std::move(value));
    }
    void SetStringLater(const std::string& key, std::function<std::string()> make) override {
        _inner->DeleteKey(key);
        ++_texts;
        auto text = std::make_shared<const SharedText>(std::move(make));
        _later[key] = text;
        {
            std::lock_guard lock(_mutex);
            _queue.push_back(std::move(text));
        }
        _wake.notify_one();
    }
    void SetInt(const std::string& key, int64_t value) override {
        _later.erase(key);
        _inner->SetInt(key, value);
    }
    void DeleteKey(const std::string& key) override {
        _later.erase(key);
        _inner->DeleteKey(key);
    }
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
    long Texts() const { return _texts; }

private:
    void Make() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
            if (_queue.empty()) return;
            StoreText text = std::move(_queue.front());
            _queue.pop_front();
            lock.unlock();
            text->Get();
            lock.lock();
        }
    }

    std::unique_ptr<KeyValueStore> _inner = CreateMemoryStore();
    std::map<std::string, StoreText> _later; // texts given as work, in place of the inner store's
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<StoreText> _queue; // texts for the thread to make
    bool _stop = false;
    int _sinceCommit = 0;
    bool _soon = false;
    long _frames = 0;
    long _commits = 0;
    long _texts = 0;
    std::thread _maker; // last: starts once everything above is set up
};

} // namespace octo::bench
