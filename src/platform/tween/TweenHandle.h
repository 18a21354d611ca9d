#pragma once
// A small value naming one tween or routine of a TweenSystem. The id picks a
// slot, the generation tells which occupant of that slot it was, so a handle
// kept past its tween's end is recognised as stale instead of reaching a newer
// tween that reuses the slot. A default handle names nothing.
#include <cstdint>

namespace octo {

struct TweenHandle {
    uint32_t id = 0; // slot index + 1; 0 names nothing
    uint32_t generation = 0;

    // True when the handle was ever given a tween (it may have ended since:
    // ask TweenSystem::IsActive).
    explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(TweenHandle a, TweenHandle b) = default;
};

} // namespace octo
