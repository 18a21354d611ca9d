#include "platform/store/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/io/Quoted.h"

namespace octo {

namespace {

std::string HeldMessage(const std::string& directory) {
    return "another copy of the game is using the data directory " + Quoted(directory) +
           "; quit it first (or give this one another --data-dir)";
}

} // namespace

DataDirectoryLock::Outcome DataDirectoryLock::Acquire(const std::string& directory,
                                                      std::unique_ptr<DataDirectoryLock>& lock,
                                                      std::string& error) {
    lock.reset();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    // The directory itself is locked: a lock file can be deleted while the
    // game runs, and a second copy would then lock a new file of that name.
    // The directory cannot go while the store is in it.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0 && ::flock(dirFd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(dirFd);
        if (err == EWOULDBLOCK) {
            error = HeldMessage(directory);
            return Outcome::HeldElsewhere;
        }
        error = "cannot lock " + Quoted(directory) + ": " + std::strerror(err);
        return Outcome::Unavailable;
    }
    // "store.lock" as well, which copies of the game that lock only that file look at.
    const std::string file = (std::filesystem::path(directory) / "store.lock").string();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); // flock needs no write access
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (dirFd >= 0) ::close(dirFd);
        if (err == EWOULDBLOCK) {
            error = HeldMessage(directory);
            return Outcome::HeldElsewhere;
        }
        error = "cannot lock " + Quoted(file) + ": " + std::strerror(err);
        return Outcome::Unavailable;
    }
    if (dirFd < 0 && fd < 0) {
        error = "cannot make the lock file " + Quoted(file) + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    lock.reset(new DataDirectoryLock(dirFd, fd));
    return Outcome::Locked;
}

DataDirectoryLock::~DataDirectoryLock() {
    // Closing releases the locks.
    if (_fd >= 0) ::close(_fd);
    if (_dirFd >= 0) ::close(_dirFd);
}

} // namespace octo
