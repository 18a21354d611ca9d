#pragma once
// The record of one line: its number and colour, the stations it serves in
// order, its trains, end markers and pending link removals. The line builder
// edits it, the renderer draws it, trains run along it.
//
// Stations: never the same station twice in a row; first == last exactly when
// the line is a closed loop (A, B, C, A); empty when the line is free.
#include <cstdint>
#include <string>
#include <vector>

#include "game/save/LineState.h"
#include "lines/TempSection.h"
#include "platform/math/Math.h"
#include "stations/StationIndex.h"

namespace octo {

class Station;
class LineRenderer;
class Locomotive;
class LineEnding;

struct Line {
    // The saved form of the line; its trains add their own records.
    LineState GetState() const;
    // Restores Stations and TempSections from a saved line; stations is the
    // game's list of restored stations. Saved ids that name no station are
    // skipped; the returned text names them (empty when all were found).
    std::string SetState(const LineState& state, const StationIndex& stations);

    // Position in the game's list of lines; names the line in saved games.
    int32_t LineType = 0;
    // Given its automatic first train. Not saved.
    bool Created = false;
    Rgba Color;
    // The line's drawing component; set by whoever creates the line.
    octo::LineRenderer* LineRenderer = nullptr;
    std::vector<Station*> Stations;
    std::vector<Locomotive*> Locomotives;
    // Empty with fewer than two stations; first then last marker; one for a loop.
    std::vector<LineEnding*> LineEndings;
    // Pending link removals, in the order recorded.
    std::vector<TempSection> TempSections;
};

} // namespace octo
