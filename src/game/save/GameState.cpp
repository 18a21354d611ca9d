/*
 * Hands the whole snapshot to an archive, nested records and lists included.
 */
#include "game/save/GameState.h"

namespace octo {

void Describe(Archive& a, GameState& s) {
    a.Field("cameraSize", s.cameraSize);
    a.Field("locomotivesMax", s.locomotivesMax);
    a.Field("stationsUpgrade", s.stationsUpgrade);
    a.Field("clock", s.clock);
    a.Field("stations", s.stations);
    a.Field("lines", s.lines);
    // The fallback -1 equals the member's initialiser, and FindSaveFault accepts it as the lowest
    // value.
    a.Optional("crossings", s.crossings, -1);
    a.Optional("carriages", s.carriages, 0);
    a.Optional("offer", s.offer);
}

} // namespace octo
