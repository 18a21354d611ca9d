#pragma once
// What the stations floor knows of a line: its number, its colour and the
// stations it calls at in order. Links, route search and saved station
// entries read a line only through this; the line itself (trains, markers,
// editing) is the floor above and derives from it.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "stations/NetworkPart.h"

namespace octo {

class Station;

class LineStops {
public:
    LineStops(const LineStops&) = delete;
    LineStops& operator=(const LineStops&) = delete;

    // Position in the game's list of lines; names the line in saved games.
    int32_t LineType() const { return _lineType; }
    Rgba Color() const { return _color; }
    // In order; a closed loop's first station is also its last.
    const std::vector<Station*>& Stations() const { return *_stations; }

protected:
    LineStops() = default;
    LineStops(int32_t lineType, Rgba color) : _lineType(lineType), _color(color) {}
    ~LineStops() = default;

    int32_t _lineType = 0;
    Rgba _color;
    NetworkPart<std::vector<Station*>> _stations;
};

} // namespace octo
