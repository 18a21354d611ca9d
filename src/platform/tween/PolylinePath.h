#pragma once
// A path of straight runs between points, measured by arc length, so that a
// tween can place an object at a fraction of the whole length whatever the
// lengths of the single runs.
#include <cstddef>
#include <vector>

#include "platform/math/Math.h"

namespace octo {

class PolylinePath {
public:
    explicit PolylinePath(std::vector<Vec3> points);

    const std::vector<Vec3>& Points() const { return _points; }
    size_t Count() const { return _points.size(); }
    // Sum of the distances between consecutive points (x, y and z).
    float Length() const { return _cumulative.empty() ? 0 : _cumulative.back(); }
    // Arc length from the first point to point `index`.
    float DistanceTo(size_t index) const { return _cumulative[index]; }
    // The point at `fraction` of the length (clamped to [0, 1]); exactly the
    // last point at 1, the first point at 0. An empty path gives the origin.
    Vec3 PointAt(float fraction) const;

private:
    std::vector<Vec3> _points;
    std::vector<float> _cumulative; // _cumulative[i]: arc length up to point i
};

// Length of a polyline without building a path (e.g. for duration = length / speed).
float PathLength(const std::vector<Vec3>& points);

} // namespace octo
