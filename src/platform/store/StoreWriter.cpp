/*
 * Takes batches of writes, merges them and commits them to the database at spaced moments. Submit
 * adds to the pending batch; the thread in Run, or CommitHere without a thread, takes that batch
 * whole and passes it to Commit, which puts it over whatever failed before. WaitAfter then sets
 * when the next commit may go. The mutex guards the shared state but is released during disk work,
 * so callers can go on submitting.
 */
#include "platform/store/StoreWriter.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/store/SqliteDatabase.h"

namespace octo {

StoreWriter::StoreWriter(std::unique_ptr<SqliteDatabase> database, Spacing spacing, bool background,
                         std::function<void()> afterCommit, Now now)
    : _database(std::move(database)), _spacing(spacing), _background(background),
      _afterCommit(std::move(afterCommit)), _now(now ? std::move(now) : Now([] { return Clock::now(); })) {
    _next = _now(); // the first commit may go at once
    if (_background) _thread = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
    if (!_background) {
        // One last try for what is still unsaved.
        if (!Commit(std::exchange(_pending, {})))
            LogPrintf(LogLevel::Error, "store: %zu keys were not saved", _failed.size());
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    // Run answers an outstanding flush first, then leaves its loop and makes the last commit
    // itself, so the join can take as long as that commit does.
    _wake.notify_one();
    _thread.join();
}

void StoreWriter::Submit(StoreBatch batch, bool soon) {
    if (batch.empty() && !soon) return;
    {
        std::lock_guard lock(_mutex);
        MergeBatch(_pending, std::move(batch));
        _soon = _soon || soon;
    }
    if (!_background) {
        Poll();
        return;
    }
    _wake.notify_one();
}

void StoreWriter::Poll() {
    if (_background) return;
    // A failed batch is no longer pending, so without the second test it would be retried only
    // when new writes arrive.
    if ((!_pending.empty() || _hasFailed) && (_soon || _now() >= _next)) CommitHere(false);
}

bool StoreWriter::CommitHere(bool flush) {
    _soon = false;
    const bool ok = Commit(std::exchange(_pending, {}));
    _next = _now() + WaitAfter(ok);
    std::string error;
    if (flush && _database && (ok || !Busy()) && !_database->Checkpoint(/*truncate=*/!ok, error))
        LogWarning() << error;
    return ok;
}

StoreWriter::Clock::duration StoreWriter::WaitAfter(bool ok) const {
    Clock::duration wait = _spacing.interval;
    if (ok && _database && _spacing.bytesPerSecond > 0) {
        const auto bySize = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
            static_cast<double>(_database->LastPayload()) / _spacing.bytesPerSecond));
        // With 200,000 bytes a second, an interval of 0.5 s and a longest of 1 s, 60,000 bytes ask
        // for 0.3 s and wait 0.5 s, 150,000 wait 0.75 s, and 400,000 ask for 2 s and wait 1 s. The
        // inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        wait = std::clamp(bySize, _spacing.interval, std::max(_spacing.interval, _spacing.longest));
    }
    return wait;
}

bool StoreWriter::Flush() {
    if (!_background) return CommitHere(true);
    std::unique_lock lock(_mutex);
    // A commit already under way took an earlier ticket, so it cannot satisfy this call: if it
    // holds ticket 3, this one waits for ticket 4 and the round that includes its writes.
    uint64_t ticket = ++_flushRequested;
    _wake.notify_one();
    _flushed.wait(lock, [&] { return _flushServed >= ticket; });
    return _flushOk;
}

std::optional<StoreProblem> StoreWriter::Problem() const {
    std::lock_guard lock(_mutex);
    return _problem;
}

bool StoreWriter::Due() const {
    std::lock_guard lock(_mutex);
    return !_committing && _pending.empty() && _now() >= _next;
}

bool StoreWriter::Settled() const {
    std::lock_guard lock(_mutex);
    return !_committing && _pending.empty() && !_hasFailed && !_problem;
}

bool StoreWriter::Busy() const {
    std::lock_guard lock(_mutex);
    return _problem && _problem->kind == StoreProblem::Kind::Busy;
}

bool StoreWriter::Commit(StoreBatch batch) {
    // The failed batch is the older one, so the new states are laid over it; the other way round a
    // retry would bring back outdated values.
    if (!_failed.empty()) {
        MergeBatch(_failed, std::move(batch));
        batch = std::move(_failed);
        _failed.clear();
    }
    if (batch.empty()) return true;
    // This first value is what gets reported when there is no database, as Apply is then not
    // called.
    StoreProblem problem{StoreProblem::Kind::Failed, "the store is open for reading only"};
    bool ok = _database && _database->Apply(batch, problem);
    if (!ok && _database && problem.kind == StoreProblem::Kind::DiskFull) {
        // The log may be what filled the disk: fold it into the database,
        // give its space back, and try once more at once.
        std::string ignored;
        _database->Checkpoint(/*truncate=*/true, ignored);
        ok = _database->Apply(batch, problem);
    }
    std::unique_lock lock(_mutex);
    if (ok) {
        if (_problem) LogInfo() << "store: saving again";
        _problem.reset();
        _hasFailed = false;
        // The mutex is not recursive, so a callback that asked for Problem or Due would deadlock
        // if it were still held.
        lock.unlock();
        if (_afterCommit) _afterCommit();
        return true;
    }
    // Retries come every interval, so the same message is logged once and not at each attempt.
    if (!_problem || _problem->message != problem.message)
        LogPrintf(LogLevel::Warning, "%s; %zu keys kept in memory and retried", problem.message.c_str(),
                  batch.size());
    _problem = std::move(problem);
    _failed = std::move(batch);
    _hasFailed = true;
    return false;
}

void StoreWriter::Run() {
    std::unique_lock lock(_mutex);
    // No commit has happened yet, so the first one may go at once.
    _next = _now();
    for (;;) {
        auto flushWanted = [&] { return _flushRequested > _flushServed; };
        auto work = [&] { return !_pending.empty() || _hasFailed; };
        auto due = [&] { return _stop || flushWanted() || (work() && (_soon || _now() >= _next)); };
        // The condition is checked again after each wake, so a spurious wake or a write that came
        // before its turn only leads to another wait.
        while (!due()) {
            if (work())
                _wake.wait_for(lock, _next - _now());
            else
                _wake.wait(lock);
        }
        // A flush still waiting is served before stopping.
        if (_stop && !flushWanted()) break;
        // Taking the batch and the flush ticket together means the ticket
        // covers every batch submitted before it.
        StoreBatch batch = std::move(_pending);
        _pending.clear();
        _soon = false;
        const uint64_t ticket = _flushRequested;
        const bool flush = flushWanted();
        _committing = true;
        // Commit and Busy lock the mutex themselves, so it has to be free until the disk work is
        // over.
        lock.unlock();

        const bool ok = Commit(std::move(batch));
        const Clock::time_point next = _now() + WaitAfter(ok);
        std::string error;
        // A lock held elsewhere would only make the checkpoint wait as well.
        if (flush && _database && (ok || !Busy()) && !_database->Checkpoint(/*truncate=*/!ok, error))
            LogWarning() << error;

        lock.lock();
        _next = next;
        _committing = false;
        if (flush) {
            _flushServed = ticket;
            _flushOk = ok;
            _flushed.notify_all();
        }
    }
    StoreBatch last = std::move(_pending);
    lock.unlock();
    // One last try for what is still unsaved before the process ends.
    if (!Commit(std::move(last)))
        LogPrintf(LogLevel::Error, "store: %zu keys were not saved", _failed.size());
}

} // namespace octo
