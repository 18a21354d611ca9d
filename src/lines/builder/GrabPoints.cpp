/*
 * Finds points by probing the physics world: candidate points are worked out from the drawing's
 * geometry, and the object picked at each one is traced up through its parents to the marker or
 * link wanted. A marker is scanned along a ray from its origin, a link at a few fractions of its
 * path. When no probe confirms a point, both still return an unconfirmed default, so a value does
 * not prove that a touch there lands.
 */
#include "lines/builder/GrabPoints.h"

#include <cmath>
#include <vector>

#include "lines/Line.h"
#include "lines/LinePositionsGenerator.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/LineRenderer.h"
#include "lines/draw/Segment.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "stations/Station.h"

namespace octo {

namespace {

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

// The point at fraction t of the polyline's length (in x and y).
Vec2 PointAlong(const std::vector<Vec3>& points, float t) {
    float total = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        total += Distance(Flat(points[i]), Flat(points[i + 1]));
    float left = total * t;
    // Walks the pieces, using up the distance left. With pieces of 3 and 1 and t = 0.5, left is 2
    // and the result lies 2/3 along the first. Pieces of zero length are passed over, which avoids
    // dividing by zero.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = Flat(points[i]);
        const Vec2 b = Flat(points[i + 1]);
        const float d = Distance(a, b);
        if (left <= d && d > 0) return Lerp(a, b, left / d);
        left -= d;
    }
    // Reached when rounding leaves a remainder or all points coincide; points must not be empty.
    return Flat(points.back());
}

Object* HitAt(PhysicsWorld& physics, Vec2 p) {
    Collider* c = physics.PickAt(p);
    return c ? &c->GetObject() : nullptr;
}

} // namespace

std::optional<Vec2> MarkerGrabPoint(PhysicsWorld& physics, const Line& line, int end) {
    if (end < 0 || static_cast<size_t>(end) >= line.LineEndings().size()) return std::nullopt;
    const LineEnding* marker = line.LineEndings()[static_cast<size_t>(end)];
    if (!marker || !marker->Station) return std::nullopt;
    const Object& object = marker->GetObject();
    const Vec2 origin = Flat(object.Position());
    // The marker's art points from its origin towards -y before it is turned.
    Vec3 pointing = object.Rotation() * Vec3{0, -1, 0};
    Vec2 dir = Flat(pointing);
    // Dropping z can leave no length, and the next line divides by it.
    if (dir.Length() <= 0) dir = {0, -1};
    dir = dir * (1.0f / dir.Length());

    constexpr float step = 0.02f;
    constexpr int steps = 100;
    int firstHit = -1, lastHit = -1;
    // Probes from 0.02 to 2 units out and keeps only the first unbroken run of hits.
    for (int i = 1; i <= steps; ++i) {
        Object* hit = HitAt(physics, origin + dir * (step * static_cast<float>(i)));
        const bool onMarker = hit && hit->GetComponentInParent<LineEnding>() == marker;
        if (onMarker) {
            if (firstHit < 0) firstHit = i;
            lastHit = i;
        } else if (firstHit >= 0) {
            break;
        }
    }
    if (firstHit < 0) return origin + dir * 0.5f;
    // The middle of the run: hits from step 10 to 20 give 0.02 * 30 * 0.5 = 0.3.
    return origin + dir * (step * static_cast<float>(firstHit + lastHit) * 0.5f);
}

std::optional<Vec2> LinkGrabPoint(PhysicsWorld& physics, const Line& line, int index) {
    // The sign test must stay: -1 cast to size_t plus one wraps to 0 and would pass the second
    // test.
    if (index < 0 || static_cast<size_t>(index) + 1 >= line.Stations().size()) return std::nullopt;
    const Station* a = line.Stations()[static_cast<size_t>(index)];
    const Station* b = line.Stations()[static_cast<size_t>(index) + 1];
    if (!a || !b || a == b) return std::nullopt;
    const std::vector<Vec3> points =
        LinePositionsGenerator::GetPositions(*a, *b, line, ConnectionType::Normal);
    if (points.size() < 2) return std::nullopt;

    const LineRenderer* renderer = line.Renderer();
    // Middle first, then alternately further to either side, staying within 0.27 to 0.73 of the
    // length.
    for (float t : {0.5f, 0.42f, 0.58f, 0.34f, 0.66f, 0.27f, 0.73f}) {
        const Vec2 p = PointAlong(points, t);
        if (!renderer) return p;
        Object* hit = HitAt(physics, p);
        if (!hit || hit->GetComponentInParent<LineRenderer>() != renderer) continue;
        const Segment* piece = hit->GetComponentInParent<Segment>();
        if (piece && renderer->GetSegmentIndex(*piece) == index) return p;
    }
    return PointAlong(points, 0.5f);
}

} // namespace octo
