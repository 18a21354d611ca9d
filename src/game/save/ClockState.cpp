/*
 * Hands the clock's two members to an archive, each under its stored name.
 */
#include "game/save/ClockState.h"

#include "platform/json/Archive.h"

namespace octo {

void Describe(Archive& a, ClockState& s) {
    a.Field("isDay", s.isDay);
    a.Field("cycles", s.cycles);
}

} // namespace octo
