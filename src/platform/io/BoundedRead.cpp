/*
 * Checks a path with stat before opening it, then reads it in chunks against the same limit,
 * turning a failure into a short reason.
 */
#include "platform/io/BoundedRead.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace octo {

// Only exact multiples get a larger unit, so nothing is rounded: 1048576 gives "1 MiB", 1536 stays
// "1536 bytes".
std::string DescribeSize(size_t bytes) {
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool ReadBoundedFile(const std::string& path, size_t limit, std::string& text, std::string& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // Tested before the open, since opening a FIFO for reading would block until a writer appears.
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "is a directory, not a file" : "not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        error = "larger than " + DescribeSize(limit);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    // The size is read again as it goes: the file may grow after the stat.
    text.clear();
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Exactly `limit` bytes still pass; on this failure `text` keeps what was read.
        if (text.size() > limit) {
            error = "larger than " + DescribeSize(limit);
            return false;
        }
    }
    // Reaching the end sets eofbit and failbit, so only badbit marks a read error.
    if (in.bad()) {
        error = "read error";
        return false;
    }
    return true;
}

} // namespace octo
