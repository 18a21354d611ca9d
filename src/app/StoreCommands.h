#pragma once
// `octoline store get|set|delete`: reads and edits the key-value store from
// the shell (designers, tests).
#include <ostream>

#include "app/AppOptions.h"

namespace octo {

class KeyValueStore;

// Runs one store command, printing a value to `out` and messages to `err`.
// Returns the exit code: 0, or 1 when the key is missing (get) or the file of
// --file cannot be read. Writes are durable when it returns.
int RunStoreCommand(const StoreCommand& command, KeyValueStore& store, std::ostream& out, std::ostream& err);

} // namespace octo
