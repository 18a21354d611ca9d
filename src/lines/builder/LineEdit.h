#pragma once
// What the line builder is doing: nothing, or one edit of one line, each
// kind carrying what it needs. The moving end is the station the finger
// draws from; position is its place in the line's stations.
#include <cstdint>
#include <variant>

#include "stations/Route.h"

namespace octo {

class Line;
class Station;
struct PointerEvent;

namespace line_edit {

struct Idle {};

// What every edit moves: the edited line and where its moving end stands.
// Direction is Back only while the moving end is the line's first station
// (new stations go before it).
struct Moving {
    Line* line = nullptr;
    Station* movingEnd = nullptr;
    int32_t position = 0;
    Direction direction = Direction::Forward;
};

// A new line drawn out of a station.
struct FromStation : Moving {};

// A line extended or shortened at an end, from its end marker; also how a
// line is cleared, from its first end.
struct FromEnd : Moving {
    // The input's pointer record, polled every frame while the marker is
    // held; none when the edit came out of another gesture or a clearing.
    PointerEvent* pointer = nullptr;
};

// A drawn link re-routed: position is the dragged link's index (its
// stations position and position + 1). Once an end station of the line was
// taken off it is -1 (the first) or the station count + 1 (the last), and
// the next drag event carries on from that end's marker.
struct FromSegment : Moving {};

} // namespace line_edit

using LineEdit =
    std::variant<line_edit::Idle, line_edit::FromStation, line_edit::FromEnd, line_edit::FromSegment>;

} // namespace octo
