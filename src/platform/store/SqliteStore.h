#pragma once
// The store the game keeps on disk: an SQLite database in the player's data
// directory, with an in-memory copy for reads and a background writer.
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace octo {

// Opens (creating if needed) the directory and the database file "store.db"
// inside it, and loads every stored value. On failure returns nullptr and sets
// `error` to a message naming the path; an unreadable or corrupt database is
// reported, never removed or rewritten.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& directory, std::string& error);

// "$XDG_DATA_HOME/octoline" when XDG_DATA_HOME is an absolute path, else
// "$HOME/.local/share/octoline"; empty when neither variable is usable.
std::string DefaultDataDirectory();

} // namespace octo
