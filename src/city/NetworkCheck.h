#pragma once
// The rules the network must keep between edits, checked on a running game:
// no station serves more than three lines, every link has a port entry at
// both ends, the lines' station lists and the stations' own lists of lines
// agree, every train runs on the line that lists it with no more carriages
// and passengers than it takes, the links over water hold no more crossings
// than were granted, and the snapshot the
// game would save is one a resume in this city accepts (no line of exactly
// one station).
// Used by the bot and its soak runs; it only reads.
#include <string>
#include <vector>

namespace octo {

class GameController;

// Every broken rule found, one message each ("line 2: station 7 does not
// list the line"); empty when the network is sound. Call it between edits:
// a half-drawn line breaks the rules until the finger lifts.
std::vector<std::string> FindNetworkFaults(const GameController& controller);

} // namespace octo
