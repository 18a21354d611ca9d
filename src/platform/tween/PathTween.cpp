/*
 * Moves an object along a polyline by eased arc length, turning it to its heading if asked. Each
 * Advance places the object first and then reports the points it has reached, so a waypoint
 * callback sees the new position.
 */
#include "platform/tween/PathTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"

namespace octo {

PathTween::PathTween(Object& object, std::vector<Vec3> points, float duration, PathOptions options)
    : _object(&object), _path(std::move(points)), _duration(duration), _options(std::move(options)) {
    linked = true;
    owner = object.AliveToken();
}

bool PathTween::Advance(float dt) {
    _elapsed += dt;
    // A duration of 0 is done on the first step, so the division below is not reached.
    bool done = _elapsed + kTimeEpsilon >= _duration;
    float t = done ? 1.0f : static_cast<float>(_elapsed / _duration);
    // Overshooting curves stay on the path.
    float fraction = std::clamp(ApplyEase(_options.ease, t), 0.0f, 1.0f);
    if (_path.Count() > 0) {
        _object->SetLocalPosition(done ? _path.Points().back() : _path.PointAt(fraction));
        if (_options.orientToPath) Orient(fraction);
    }
    // The exact length at the end keeps rounding from leaving the last point unreported.
    float s = done ? _path.Length() : fraction * _path.Length();
    if (!ReachWaypoints(s)) return false;
    return done;
}

bool PathTween::ReachWaypoints(float s) {
    while (_nextWaypoint < _path.Count() && _path.DistanceTo(_nextWaypoint) <= s) {
        // The index moves on before the callback runs, so a point is not reported twice.
        int index = static_cast<int>(_nextWaypoint++);
        if (_options.onWaypoint) _options.onWaypoint(index);
        if (!Alive()) return false;
    }
    return true;
}

void PathTween::Orient(float fraction) {
    float ahead = std::max(_options.lookAhead, 1e-4f);
    Vec3 from = _path.PointAt(fraction);
    Vec3 to = _path.PointAt(fraction + ahead);
    // Near the end there is nothing ahead: keep the heading of the last stretch.
    if ((to - from).XY().SqrLength() < 1e-10f) {
        from = _path.PointAt(1 - ahead);
        to = _path.PointAt(1);
    }
    Vec2 dir = (to - from).XY();
    if (dir.SqrLength() < 1e-10f) return; // no way to tell a heading
    // Travel along (0, 1) with forward (1, 0) turns the object by 90 degrees; with forward (0, 1)
    // it stays at 0.
    float heading = std::atan2(dir.y, dir.x) - std::atan2(_options.forward.y, _options.forward.x);
    _object->SetLocalRotation(Quat::FromZ(heading * kRad2Deg));
}

} // namespace octo
