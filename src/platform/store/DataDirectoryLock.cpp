#include "platform/store/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace octo {

DataDirectoryLock::Outcome DataDirectoryLock::Acquire(const std::string& directory,
                                                      std::unique_ptr<DataDirectoryLock>& lock,
                                                      std::string& error) {
    lock.reset();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    const std::string file = (std::filesystem::path(directory) / "store.lock").string();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); // flock needs no write access
    if (fd < 0) {
        error = "cannot make the lock file '" + file + "': " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error = "another copy of the game is using the data directory '" + directory +
                    "'; quit it first (or give this one another --data-dir)";
            return Outcome::HeldElsewhere;
        }
        error = "cannot lock '" + file + "': " + std::strerror(err);
        return Outcome::Unavailable;
    }
    lock.reset(new DataDirectoryLock(fd));
    return Outcome::Locked;
}

DataDirectoryLock::~DataDirectoryLock() {
    ::close(_fd); // releases the lock
}

} // namespace octo
