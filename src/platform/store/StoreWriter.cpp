#include "platform/store/StoreWriter.h"

#include "platform/log/Log.h"
#include "platform/store/SqliteDatabase.h"

namespace octo {

StoreWriter::StoreWriter(std::unique_ptr<SqliteDatabase> database)
    : _database(std::move(database)), _thread([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

void StoreWriter::Submit(StoreBatch batch) {
    if (batch.empty()) return;
    {
        std::lock_guard lock(_mutex);
        MergeBatch(_pending, std::move(batch));
    }
    _wake.notify_one();
}

void StoreWriter::Flush() {
    std::unique_lock lock(_mutex);
    uint64_t ticket = ++_flushRequested;
    _wake.notify_one();
    _flushed.wait(lock, [&] { return _flushServed >= ticket; });
}

void StoreWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stop || !_pending.empty() || _flushRequested > _flushServed; });
        if (_pending.empty() && _flushRequested == _flushServed && _stop) break;
        // Taking the batch and the flush ticket together means the ticket
        // covers every batch submitted before it.
        StoreBatch batch = std::move(_pending);
        _pending.clear();
        uint64_t ticket = _flushRequested;
        bool flush = ticket > _flushServed || _stop;
        lock.unlock();

        if (!_failed.empty()) {
            MergeBatch(_failed, std::move(batch));
            batch = std::move(_failed);
            _failed.clear();
        }
        std::string error;
        if (!batch.empty() && !_database->Apply(batch, error)) {
            LogPrintf(LogLevel::Warning, "%s; %zu keys kept in memory and retried\n", error.c_str(),
                      batch.size());
            _failed = std::move(batch);
        }
        if (flush && _failed.empty() && !_database->Checkpoint(error)) LogWarning() << error;

        lock.lock();
        _flushServed = ticket;
        _flushed.notify_all();
    }
    lock.unlock();
    // One last try for a batch that failed earlier (a lock held by another
    // copy of the game, say) before its keys are lost with the process.
    std::string error;
    if (!_failed.empty() && !_database->Apply(_failed, error))
        LogPrintf(LogLevel::Error, "%s; %zu keys were not saved\n", error.c_str(), _failed.size());
}

} // namespace octo
