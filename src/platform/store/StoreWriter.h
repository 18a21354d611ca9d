#pragma once
// The background thread that puts the store's batches on disk, so that the
// cost of a commit (and of the occasional checkpoint, which waits for the
// disk) never lands on a frame.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/store/StoreBatch.h"

namespace octo {

class SqliteDatabase;

class StoreWriter {
public:
    explicit StoreWriter(std::unique_ptr<SqliteDatabase> database);
    // Writes whatever is still pending, then joins the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Queues a batch and returns at once. Batches the writer has not taken
    // yet are merged, so a key written in many frames costs one row write.
    void Submit(StoreBatch batch);

    // Blocks until everything submitted so far is committed and checkpointed.
    // A write that failed (logged) is not waited for again; it is retried
    // with the next batch.
    void Flush();

private:
    void Run();

    // Touched only by the writer thread once it runs.
    std::unique_ptr<SqliteDatabase> _database;
    StoreBatch _failed; // a batch whose commit failed, retried under newer writes

    // Shared with the main thread; guarded by _mutex.
    std::mutex _mutex;
    std::condition_variable _wake;    // main -> writer: work or a flush request
    std::condition_variable _flushed; // writer -> main: a flush request was served
    StoreBatch _pending;
    uint64_t _flushRequested = 0;
    uint64_t _flushServed = 0;
    bool _stop = false;

    std::thread _thread; // last: starts once everything above is set up
};

} // namespace octo
