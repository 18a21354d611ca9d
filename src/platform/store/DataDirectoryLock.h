#pragma once
// One game per data directory. Two copies of the game on one store would each
// keep their own game in memory and the one that quits last would silently
// overwrite the other's; so the game, and every command that writes, holds an
// advisory lock on the directory itself (and on "store.lock" in it) for as
// long as it runs. The lock goes with the process, however it ends (a kill
// leaves no stale lock), and deleting the lock file does not drop it.
#include <memory>
#include <string>

namespace octo {

class DataDirectoryLock {
public:
    enum class Outcome { Locked, HeldElsewhere, Unavailable };

    // Creates the directory if needed and takes the lock without waiting.
    // HeldElsewhere: another process has it. Unavailable: the lock file
    // cannot be made (a read-only directory), so there is nothing to protect
    // against; the caller goes on without a lock. `error` says what happened.
    static Outcome Acquire(const std::string& directory, std::unique_ptr<DataDirectoryLock>& lock,
                           std::string& error);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    DataDirectoryLock(int dirFd, int fd) : _dirFd(dirFd), _fd(fd) {}
    int _dirFd; // -1 when the directory could not be opened
    int _fd;    // "store.lock"; -1 when it could not be made
};

} // namespace octo
