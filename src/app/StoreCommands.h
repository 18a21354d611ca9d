#pragma once
// `octoline store get|set|delete`: reads and edits the key-value store from
// the shell (designers, tests).
#include <cstddef>
#include <ostream>

#include "app/AppOptions.h"

namespace octo {

class KeyValueStore;

// The largest file `store set --file` takes; a save is a few hundred kilobytes.
constexpr size_t kMaxStoreFileBytes = size_t{64} << 20;

// Runs one store command, printing a value to `out` and messages to `err`.
// Returns the exit code: 0, or 1 when the key is missing (get), the file of
// --file cannot be read, or the value could not be stored (a full disk, a
// lock held too long). Writes are durable when it returns 0.
int RunStoreCommand(const StoreCommand& command, KeyValueStore& store, std::ostream& out, std::ostream& err);

} // namespace octo
