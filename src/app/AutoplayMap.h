#pragma once
// What the bot sees of the map when it weighs a move: the links of a line as
// they are drawn, the shapes a new link may take, whether two of them cross,
// and whether a finger sliding along a path would touch a station on its way
// (the line builder takes every station the finger enters).
#include <vector>

#include "platform/math/Math.h"

namespace octo {

class Station;
class Line;

using Polyline = std::vector<Vec2>;

// Whether segments ab and cd cross at a point inside both; meeting at an end
// (two links of one station) does not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b);
// How many times p and q cross.
int Crossings(const Polyline& p, const Polyline& q);
// The shapes a link from a to b may be drawn with: the straight run, and the
// two octilinear ones (the 45-degree run first or last).
std::vector<Polyline> LinkShapes(Vec2 a, Vec2 b);
// Every link of the line as drawn now.
std::vector<Polyline> DrawnLinks(const Line& line);
// How many times any shape of a new link a-b crosses the drawn links.
int CrossingsWith(Vec2 a, Vec2 b, const std::vector<Polyline>& links);
// Whether a finger along `path` stays at least `clearance` from every station
// but those in `allowed`.
bool PathClear(const Polyline& path, const std::vector<Station*>& stations,
               const std::vector<const Station*>& allowed, float clearance);

} // namespace octo
