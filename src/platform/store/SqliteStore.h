#pragma once
// The store the game keeps on disk: an SQLite database in the player's data
// directory, with an in-memory copy for reads and a background writer.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace octo {

struct StoreOptions {
    // Reads only: the directory and the file are neither created nor written
    // (`store get` in a read-only data directory). Writes stay in memory and
    // Problem() says they were not stored.
    bool readOnly = false;
    // The newest state is committed at most once per this many seconds,
    // unless CommitSoon or Flush asks for it sooner.
    double commitInterval = 0.5;
    // A large commit waits longer before the next, so that about this many
    // bytes of values (large texts deflated) reach the disk per second, but
    // never longer than longestCommitInterval: a late game of a thousand
    // stations stays within some 30 MB a minute and loses at most a second
    // to a kill.
    double diskBytesPerSecond = 200'000;
    double longestCommitInterval = 1.0;
    // How long a commit waits for a lock another process holds.
    int busyTimeoutMs = 500;
    // Tests only: a database that may grow to this many pages (0: no limit).
    int64_t maxPageCount = 0;
    // Commits on a background thread; without (a platform that has no
    // threads) they happen at the end of the frame, at the same spacing.
    bool backgroundWriter = true;
    // Called after every commit that succeeded, on the thread that made it
    // (e.g. to copy the file where a browser keeps it).
    std::function<void()> afterCommit;
    // Tests only: the clock commits are spaced by (empty: the steady clock).
    std::function<std::chrono::steady_clock::time_point()> now;
};

// Opens (creating if needed) the directory and the database file "store.db"
// inside it, and loads every stored value. On failure returns nullptr and sets
// `error` to a message naming the path; an unreadable or corrupt database is
// reported, never removed or rewritten.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& directory, std::string& error);
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& directory, const StoreOptions& options,
                                               std::string& error);

// "$XDG_DATA_HOME/octoline" when XDG_DATA_HOME is an absolute path, else
// "$HOME/.local/share/octoline"; empty when neither variable is usable.
std::string DefaultDataDirectory();

} // namespace octo
