#pragma once
// A fresh directory under the system's temporary folder for one benchmark's
// store, removed with everything in it at the end. Path() is empty when it
// could not be made. (TMPDIR=/dev/shm keeps disk syncs out of the figures.)
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace octo::bench {

class BenchDirectory {
public:
    BenchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "octoline-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~BenchDirectory() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;
    const std::string& Path() const { return _path; }
    // Makes this directory a copy of `pristine`, whatever it held before.
    void CopyFrom(const std::string& pristine) {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
        std::filesystem::copy(pristine, _path, std::filesystem::copy_options::recursive, ignored);
    }

private:
    std::string _path;
};

} // namespace octo::bench
