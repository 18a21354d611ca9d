#pragma once
// A memory store that counts the writes of the progress text and the flushes,
// so tests can tell how many saves really reached the store, and whose disk
// writer's turn the test decides.
#include <optional>
#include <string>

#include "game/progress/UserProgress.h"
#include "platform/store/ForwardingStore.h"

namespace octo::testing {

class CountingStore final : public ForwardingStore {
public:
    void SetString(const std::string& key, std::string value) override {
        if (key == UserProgress::SaveName) ++progressWrites;
        ForwardingStore::SetString(key, std::move(value));
    }
    void Flush() override { ++flushes; }
    // `due` stands for the disk writer's turn; CommitSoon makes the next frame's end due.
    void CommitSoon() override { soon = true; }
    bool CommitDue() const override { return due || soon; }
    void EndFrame() override { soon = false; }

    std::optional<std::string> Progress() const { return GetString(UserProgress::SaveName); }

    bool due = true;
    bool soon = false;
    int progressWrites = 0;
    int flushes = 0;
};

} // namespace octo::testing
