#pragma once
// A fresh directory under the system's temporary folder for one benchmark's
// store, removed with everything in it at the end. Path() is empty when it
// could not be made.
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

private:
    std::string _path;
};

} // namespace octo::bench
