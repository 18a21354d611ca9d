#include "platform/tween/Routine.h"

#include "platform/log/Log.h"

namespace octo {

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; if a routine does, end that routine alone
    // rather than the whole frame.
    LogError() << "Routine ended by an uncaught exception";
    failed = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

} // namespace octo
