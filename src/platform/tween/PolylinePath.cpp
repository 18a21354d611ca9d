/*
 * Sums the distances between points once, at construction, so that finding a point by fraction is
 * a binary search in those sums and a blend within one run.
 */
#include "platform/tween/PolylinePath.h"

#include <algorithm>
#include <utility>

namespace octo {

PolylinePath::PolylinePath(std::vector<Vec3> points) : _points(std::move(points)) {
    _cumulative.reserve(_points.size());
    float total = 0;
    for (size_t i = 0; i < _points.size(); ++i) {
        if (i > 0) total += Distance(_points[i - 1], _points[i]);
        _cumulative.push_back(total);
    }
}

Vec3 PolylinePath::PointAt(float fraction) const {
    if (_points.empty()) return {};
    float length = Length();
    if (fraction >= 1 || length <= 0) return _points.back();
    if (fraction <= 0) return _points.front();
    float s = fraction * length;
    // First point lying beyond s; the run before it holds s.
    auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), s);
    // A NaN fraction passes both range checks above, and no entry compares greater than it, so it
    // ends here.
    if (it == _cumulative.end()) return _points.back();
    size_t next = static_cast<size_t>(it - _cumulative.begin());
    // Never underflows, as the first entry is 0 and s is not negative. With sums 0, 4, 12 and
    // fraction 0.5, s is 6, next is 2 and t is 2 / 8 = 0.25.
    size_t prev = next - 1;
    float run = _cumulative[next] - _cumulative[prev];
    float t = run > 0 ? (s - _cumulative[prev]) / run : 1;
    return Lerp(_points[prev], _points[next], t);
}

float PathLength(const std::vector<Vec3>& points) {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += Distance(points[i - 1], points[i]);
    return total;
}

} // namespace octo
