#include <cstdlib>
#include <filesystem>

#include "platform/store/SqliteStore.h"

namespace octo {

std::string DefaultDataDirectory() {
    // A relative XDG_DATA_HOME is invalid and must be ignored, or the save
    // would move with the working directory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute())
        return (std::filesystem::path(xdg) / "octoline").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return (std::filesystem::path(home) / ".local" / "share" / "octoline").string();
    return {};
}

} // namespace octo
