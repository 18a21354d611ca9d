#pragma once
// Wiring faults are programming errors. Code that needs a component or a
// service that must have been set up (a scene template's part, an engine
// service, a controller handed over at start) checks it with OCTO_ASSERT. In
// a debug build a missing one stops the program at once, naming the message,
// the condition and the place; in a release build the check only yields the
// condition, so the caller keeps its safe way out and the player never meets
// a crash:
//     if (!OCTO_ASSERT(_controller, "the drag was never given its controller")) return;
// Not for data (a save, a level, input, an object that may be gone): those are
// states the game handles without a word to the developer.
#include <cstdio>
#include <cstdlib>

namespace octo::detail {

[[noreturn]] inline void WiringFault(const char* message, const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: wiring fault: %s (%s is false)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

inline bool CheckWiring(bool ok, [[maybe_unused]] const char* message, [[maybe_unused]] const char* condition,
                        [[maybe_unused]] const char* file, [[maybe_unused]] int line) {
#ifndef NDEBUG
    if (!ok) WiringFault(message, condition, file, line);
#endif
    return ok;
}

} // namespace octo::detail

// True when `condition` holds; see above for what happens when it does not.
#define OCTO_ASSERT(condition, message)                                                                      \
    ::octo::detail::CheckWiring(static_cast<bool>(condition), message, #condition, __FILE__, __LINE__)
