#pragma once
// Turns the port entries at both ends of a link into the polyline a line
// follows: two points for one straight run, or three for an orthogonal run and
// a 45-degree run meeting at a bend. What is drawn and what trains travel are
// the same points. Station points keep the station's z; every other point has z 0.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "stations/Route.h"

namespace octo {

class StationModel;
class Line;

class LinePositionsGenerator {
public:
    LinePositionsGenerator() = delete;

    // Sign of the offset of a line in lane 1.
    static constexpr int32_t lineDelta = -1;
    // Offset between parallel lines at an orthogonal port, world units.
    static constexpr float delta = 0.15f;
    // Offset between parallel lines at a diagonal port, applied along y only.
    static constexpr float diagonalDelta = 0.21f;

    // The polyline of line from `from` to `to`. type picks the port entries:
    // Normal the non-temporary ones, Temp the temporary ones, Any the first.
    // Without an entry at either end: the two station centres.
    static std::vector<Vec3> GetPositions(const StationModel& from, const StationModel& to, const Line& line,
                                          ConnectionType type);
    // The polyline from station to the finger, from the station's TempRoute.
    // Without a TempRoute: the station centre and the finger.
    static std::vector<Vec3> GetTempPositions(const StationModel& station, Vec2 targetPosition);
    // The bend of a link leaving referencePosition straight along
    // referenceRoute and reaching targetPosition at 45 degrees; (0, 0) for a
    // diagonal (or no) reference port.
    static Vec2 GetMiddlePosition(Route referenceRoute, Vec2 referencePosition, Vec2 targetPosition);
    // Offset from the station's centre of a line in that port and lane.
    static Vec3 ShiftPosition(Route route, int32_t lineIndex);
};

} // namespace octo
