#pragma once
// The background thread that puts the store's batches on disk, so that the
// cost of a commit (and of the occasional checkpoint, which waits for the
// disk) never lands on a frame.
//
// Commits are spaced: the newest state is committed at most once per
// interval (a game saving every frame would otherwise wear a phone's flash
// for nothing), a longer one after a large commit, and at once when asked
// (CommitSoon, Flush). Each commit is one transaction, so a process killed
// at any moment leaves the last committed whole state, at most the longest
// interval old.
//
// A commit that fails (a full disk, a lock held by another process) keeps its
// batch, merged under newer writes, and is retried every interval; after a
// failure the log is checkpointed and truncated, so that a disk the log has
// filled gets its space back. Problem() says what went wrong until a commit
// succeeds again.
//
// Where there are no threads (a browser page), the writer commits within
// Submit, Poll and Flush instead, which the frame calls: the same spacing
// and the same batches, paid for on the frame.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreBatch.h"

namespace octo {

class SqliteDatabase;

class StoreWriter {
public:
    using Clock = std::chrono::steady_clock;
    // What the spacing is measured by: the steady clock in the game, a clock
    // the test steps in tests. A writer with its own thread still sleeps in
    // real time, for as long as this clock says is left.
    using Now = std::function<Clock::time_point()>;

    // How far commits are spaced: `interval` at least, and longer for large
    // ones, so that about `bytesPerSecond` of values go to disk, but never
    // longer than `longest` (what a killed process may lose).
    struct Spacing {
        Clock::duration interval{};
        Clock::duration longest{};
        double bytesPerSecond = 0; // 0: no spacing by size
    };

    // `background`: commit on a thread of the writer's own. `afterCommit`,
    // if set, is called after every commit that succeeded, on the thread
    // that made it. `now` empty: the steady clock.
    StoreWriter(std::unique_ptr<SqliteDatabase> database, Spacing spacing, bool background = true,
                std::function<void()> afterCommit = {}, Now now = {});
    // Writes whatever is still pending (one last attempt), then joins the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Queues a batch and returns at once. Batches the writer has not taken
    // yet are merged, so a key written in many frames costs one row write.
    // `soon`: commit it without waiting for the interval.
    void Submit(StoreBatch batch, bool soon = false);

    // Blocks until everything submitted so far has been committed and
    // checkpointed, or the attempt failed; returns whether it was committed.
    bool Flush();

    // Without a background thread: commits what is pending if its turn has
    // come. Called at the end of every frame; does nothing otherwise.
    void Poll();

    std::optional<StoreProblem> Problem() const;

    // Whether a batch submitted now would be committed at once: the interval
    // since the last commit has passed and nothing is waiting or being
    // committed. The store holds its writes until then, so that the game
    // builds its save only for a commit that will take it.
    bool Due() const;
    // Whether everything submitted is committed: nothing waits, is being
    // committed or failed.
    bool Settled() const;

private:
    void Run();
    // Commits `batch` (with whatever failed before); false on failure.
    bool Commit(StoreBatch batch);
    bool Busy() const; // the last commit failed on a lock held elsewhere
    // One commit on the calling thread (no background thread): what is
    // pending, and a checkpoint when `flush`.
    bool CommitHere(bool flush);
    // How long the next commit waits after this one.
    Clock::duration WaitAfter(bool ok) const;

    // Touched only by the writer thread once it runs.
    std::unique_ptr<SqliteDatabase> _database;
    StoreBatch _failed; // a batch whose commit failed, retried under newer writes
    const Spacing _spacing;
    const bool _background;
    const std::function<void()> _afterCommit;
    const Now _now;

    // Shared with the main thread; guarded by _mutex.
    mutable std::mutex _mutex;
    std::condition_variable _wake;    // main -> writer: work or a flush request
    std::condition_variable _flushed; // writer -> main: a flush request was served
    StoreBatch _pending;
    bool _soon = false;       // commit the pending batch without waiting
    bool _committing = false; // the writer holds a batch it has not finished with
    Clock::time_point _next;  // the earliest moment of the next spaced commit
    bool _hasFailed = false;  // mirrors !_failed.empty() for the main thread
    std::optional<StoreProblem> _problem;
    uint64_t _flushRequested = 0;
    uint64_t _flushServed = 0;
    bool _flushOk = true; // whether the last served flush left nothing unsaved
    bool _stop = false;

    std::thread _thread; // last: starts once everything above is set up
};

} // namespace octo
