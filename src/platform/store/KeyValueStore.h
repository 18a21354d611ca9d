#pragma once
// The persistent key-value store of strings and integers. Writes update memory
// at once (reads in this process see them) and reach the disk in the
// background, coalesced, without stalling the frame: the newest state of
// every key is committed at most about twice a second, and at once when the
// game asks for it (CommitSoon, Flush).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace octo {

// Why the newest writes are not on disk. The writer keeps them in memory and
// tries again until a commit succeeds.
struct StoreProblem {
    enum class Kind { DiskFull, Busy, Failed, ReadOnly };
    Kind kind = Kind::Failed;
    std::string message; // the full reason, naming the file
};

// The few words the player sees: "disk full", "store busy", "store error",
// "read-only folder".
const char* ProblemWords(StoreProblem::Kind kind);

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    // Every key, in order (a recording keeps the store a game started from).
    virtual std::vector<std::string> Keys() const = 0;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual std::optional<int64_t> GetInt(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, std::string value) = 0;
    // Stores the text `make` returns, made where it costs the frame nothing:
    // the disk writer makes it on its way to disk, or a read in this process
    // makes it first. `make` is called once, maybe on another thread and
    // after its caller is gone, so it owns what it reads. A store without a
    // writer of its own makes it at once.
    virtual void SetStringLater(const std::string& key, std::function<std::string()> make) {
        SetString(key, make());
    }
    virtual void SetInt(const std::string& key, int64_t value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Hands the writes so far to the disk writer when its turn has come
    // (called by the engine at the end of every frame; does not wait).
    virtual void EndFrame() = 0;
    // Blocks until every write so far is committed, or the attempt to commit
    // it failed (see Problem()). Quit and scene change call it.
    virtual void Flush() = 0;
    // Asks for this frame's writes to be committed as soon as the frame ends,
    // instead of at the writer's next turn; does not wait. The game calls it
    // where a player may stop playing: pause, focus loss, game over.
    virtual void CommitSoon() {}
    // Whether this frame's end hands the writes to the disk (the writer's turn
    // has come, or CommitSoon asked for it). Work that only feeds the disk,
    // such as the saved game's text, waits for it. Always, in memory.
    virtual bool CommitDue() const { return true; }
    // Whether writes wait for a later frame's end to reach the disk, or for a
    // commit to succeed: the frames must go on. Never, in memory.
    virtual bool HoldsWrites() const { return false; }
    // Set while the newest writes could not be committed; cleared by the next
    // commit that succeeds.
    virtual std::optional<StoreProblem> Problem() const { return std::nullopt; }
};

// A store that lives only in memory (tests).
std::unique_ptr<KeyValueStore> CreateMemoryStore();

} // namespace octo
