/*
 * Picks where assets and fonts are read from by trying places in a fixed order, with a last resort
 * returned without checking that it exists.
 */
#include "platform/io/InstallPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace octo {
namespace {
namespace fs = std::filesystem;

bool IsAssetsDirectory(const fs::path& dir) {
    std::error_code ec;
    // With `ec`, a path that is missing or can't be examined counts as false instead of throwing.
    return fs::is_regular_file(dir / "settings.json", ec) && fs::is_directory(dir / "cities", ec);
}

} // namespace

std::string ExecutableDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string FindAssetsDirectory(const std::string& sourceAssets) {
    // A non-empty override wins unchecked, even over a valid installed directory.
    if (const char* dir = std::getenv("OCTOLINE_ASSETS"); dir && *dir) return dir;
    const std::string exe = ExecutableDirectory();
    if (!exe.empty()) {
        // For a program in /opt/x/bin this tries /opt/x/share/octoline, then /opt/x/bin/assets.
        for (const fs::path& candidate :
             {fs::path(exe) / ".." / "share" / "octoline", fs::path(exe) / "assets"})
            if (IsAssetsDirectory(candidate)) return candidate.lexically_normal().string();
    }
    return sourceAssets;
}

std::string FindFontFile(const std::string& assetsDirectory, const std::string& name) {
    std::error_code ec;
    const fs::path shipped = fs::path(assetsDirectory) / "fonts" / name;
    if (fs::is_regular_file(shipped, ec)) return shipped.string();
    return (fs::path("/usr/share/fonts/truetype/dejavu") / name).string();
}

} // namespace octo
