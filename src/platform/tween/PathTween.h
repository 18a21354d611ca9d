#pragma once
// Internal: moves an object's local position along a polyline.
#include <vector>

#include "platform/tween/PathOptions.h"
#include "platform/tween/PolylinePath.h"
#include "platform/tween/Tween.h"

namespace octo {

class Object;

class PathTween : public Tween {
public:
    PathTween(Object& object, std::vector<Vec3> points, float duration, PathOptions options);
    bool Advance(float dt) override;
    bool WaitsForTime() const override { return _elapsed + kTimeEpsilon < _duration; }

private:
    // Calls the waypoint callback for every point up to arc length `s`; false
    // when a callback killed the tween.
    bool ReachWaypoints(float s);
    void Orient(float fraction);

    Object* _object;
    PolylinePath _path;
    double _duration;
    double _elapsed = 0;
    PathOptions _options;
    size_t _nextWaypoint = 0;
};

} // namespace octo
