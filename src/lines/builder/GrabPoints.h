#pragma once
// Where a finger can take hold of what the line builder draws, for gesture
// scripts and tests: a line's end marker, and a point on a drawn link away
// from both of its stations. Both look for a point that the touch query
// really resolves to that marker or that link, so a station or another line
// lying on top does not take the touch.
#include <optional>

#include "platform/math/Math.h"

namespace octo {

class Line;
class PhysicsWorld;

// The world grab point of the line's marker at end 0 (first station) or 1
// (last station); a loop's single marker is end 0. None when the line shows
// no such marker.
std::optional<Vec2> MarkerGrabPoint(PhysicsWorld& physics, const Line& line, int end);

// A world point on the drawn pieces of link index (Stations[index] to
// Stations[index + 1]) away from both stations. None when the line has no
// such link.
std::optional<Vec2> LinkGrabPoint(PhysicsWorld& physics, const Line& line, int index);

} // namespace octo
