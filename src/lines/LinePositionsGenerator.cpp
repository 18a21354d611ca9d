#include "lines/LinePositionsGenerator.h"

#include <cmath>

#include "lines/Line.h"
#include "stations/Station.h"

namespace octo {

Vec3 LinePositionsGenerator::ShiftPosition(Route route, int32_t lineIndex) {
    if (lineIndex == 0 || !IsPort(route)) return {0, 0, 0};
    float value = IsEven(route) ? delta : diagonalDelta;
    // Lane 1 lies on one side, lane 2 on the other; a link without a lane sits like lane 2.
    if (lineIndex == 1) value *= static_cast<float>(lineDelta);
    if (route == Route::Top || route == Route::Botom) return {value, 0, 0};
    return {0, value, 0};
}

Vec2 LinePositionsGenerator::GetMiddlePosition(Route referenceRoute, Vec2 ref, Vec2 target) {
    switch (referenceRoute) {
    case Route::Top:
        return {ref.x, target.y - std::fabs(target.x - ref.x)};
    case Route::Botom:
        return {ref.x, target.y + std::fabs(target.x - ref.x)};
    case Route::Right:
        return {target.x - std::fabs(target.y - ref.y), ref.y};
    case Route::Left:
        return {target.x + std::fabs(target.y - ref.y), ref.y};
    default:
        return {0, 0};
    }
}

std::vector<Vec3> LinePositionsGenerator::GetPositions(const StationModel& from, const StationModel& to,
                                                       const Line& line, ConnectionType type) {
    const Vec3 fromPosition = from.Position();
    const Vec3 toPosition = to.Position();

    const RouteConnection* fromRoute = nullptr;
    const RouteConnection* toRoute = nullptr;
    if (type == ConnectionType::Any) {
        fromRoute = from.Handler().FindRoute(line, to);
        toRoute = to.Handler().FindRoute(line, from);
    } else {
        const bool temp = type == ConnectionType::Temp;
        fromRoute = from.Handler().FindRoute(line, to, temp);
        toRoute = to.Handler().FindRoute(line, from, temp);
    }
    if (!fromRoute || !toRoute) return {fromPosition, toPosition};

    // Each end in its recorded lane; the bend point follows from the ends, so
    // the link stays octilinear.
    const Vec3 a = fromPosition + ShiftPosition(fromRoute->Route, fromRoute->Index);
    const Vec3 b = toPosition + ShiftPosition(toRoute->Route, toRoute->Index);
    if (IsEven(fromRoute->Route) == IsEven(toRoute->Route)) return {a, b};

    // The straight end is the reference; the list still runs from `from` to `to`.
    const Vec2 m = IsEven(fromRoute->Route) ? GetMiddlePosition(fromRoute->Route, a.XY(), b.XY())
                                            : GetMiddlePosition(toRoute->Route, b.XY(), a.XY());
    return {a, Vec3{m.x, m.y, 0}, b};
}

std::vector<Vec3> LinePositionsGenerator::GetTempPositions(const StationModel& station, Vec2 targetPosition) {
    const RouteConnection* r = station.Handler().TempRoute();
    const Vec3 end{targetPosition.x, targetPosition.y, 0};
    if (!r) return {station.Position(), end};

    const Vec3 a = station.Position() + ShiftPosition(r->Route, r->Index);
    // With a diagonal port here, the finger's end is the straight one.
    const Vec2 m = IsEven(r->Route) ? GetMiddlePosition(r->Route, a.XY(), targetPosition)
                                    : GetMiddlePosition(r->TargetRoute, targetPosition, a.XY());
    std::vector<Vec3> points{a};
    if (m.SqrLength() >= 1e-10f) points.push_back({m.x, m.y, 0});
    points.push_back(end);
    return points;
}

} // namespace octo
