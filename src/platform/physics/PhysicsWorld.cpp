/*
 * Keeps a Box2D tree of bounding boxes in step with the registered colliders and answers overlap,
 * picking and distance queries. The work is lazy: a change only marks a collider or raises its
 * object's transform version, and a later query calls Refresh to rebuild shapes, pose and tree
 * entry as needed. Overlap queries gather candidates from the tree and then run exact shape tests
 * on them. Queries write to cached bodies and shared scratch lists, so two threads must not run
 * them at once.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/ConvexPieces.h"

namespace octo {

struct PhysicsWorld::Impl {
    b2DynamicTree tree;
    std::vector<Collider*> colliders; // registered, in no particular order
    // Incremented before use, so the first serial is 1, and a collider that is removed and added
    // again counts as the newest.
    unsigned long nextOrder = 0;
    std::vector<Collider*> candidates;
    std::vector<Collider*> picked;
};

namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

// Fills a polygon directly rather than through b2PolygonShape::Set, which
// asserts on degenerate input: the pieces are already convex and CCW.
b2PolygonShape MakePolygon(const std::vector<Vec2>& ccw) {
    b2PolygonShape shape;
    shape.m_count = static_cast<int32>(ccw.size());
    b2Vec2 centroid(0, 0);
    for (size_t i = 0; i < ccw.size(); ++i) {
        // m_vertices is a fixed array of b2_maxPolygonVertices; BuildShapes passes that limit to
        // the splitter, so a piece fits.
        shape.m_vertices[i] = ToB2(ccw[i]);
        centroid += shape.m_vertices[i];
    }
    for (size_t i = 0; i < ccw.size(); ++i) {
        b2Vec2 edge = ToB2(ccw[(i + 1) % ccw.size()]) - ToB2(ccw[i]);
        // For the bottom edge (1, 0) of a counter-clockwise shape this gives (0, -1), pointing
        // outwards. Clockwise input would turn the normals inwards and break the point test.
        b2Vec2 normal = b2Cross(edge, 1.0f);
        normal.Normalize();
        shape.m_normals[i] = normal;
    }
    // The average of the vertices, which equals the area centroid for a triangle but can differ
    // from it for other polygons.
    shape.m_centroid = (1.0f / static_cast<float>(ccw.size())) * centroid;
    // Exact outlines: Box2D's default skin would make nearby shapes overlap.
    shape.m_radius = 0;
    return shape;
}

void BuildShapes(const ColliderOutline& outline, ColliderBody& body) {
    body.polygons.clear();
    body.circles.clear();
    std::vector<std::vector<Vec2>> pieces;
    for (const auto& polygon : outline.polygons) {
        // An unusable outline is skipped and the others are still built. The splitter clears
        // `pieces` itself, so one vector serves the whole loop.
        if (SplitIntoConvexPieces(polygon, b2_maxPolygonVertices, pieces) != OutlineResult::Ok) continue;
        for (const auto& piece : pieces)
            body.polygons.push_back(MakePolygon(piece));
    }
    for (const auto& circle : outline.circles) {
        // Negated so that a NaN radius is rejected along with zero and negative ones.
        if (!(circle.radius > 0)) continue;
        b2CircleShape shape;
        shape.m_p = ToB2(circle.center);
        shape.m_radius = circle.radius;
        body.circles.push_back(shape);
    }
    body.hasShape = !body.polygons.empty() || !body.circles.empty();
}

// There is no early exit: a callback that has its answer must skip the remaining shapes itself, as
// the hit flags below do.
template <typename Fn> void ForEachShape(const ColliderBody& body, Fn&& fn) {
    for (const auto& s : body.polygons)
        fn(static_cast<const b2Shape&>(s));
    for (const auto& s : body.circles)
        fn(static_cast<const b2Shape&>(s));
}

bool ShapesOverlap(const ColliderBody& a, const ColliderBody& b) {
    bool hit = false;
    ForEachShape(a, [&](const b2Shape& sa) {
        if (hit) return;
        ForEachShape(b, [&](const b2Shape& sb) {
            // The zeros are child indices; polygons and circles have a single child.
            if (!hit) hit = b2TestOverlap(&sa, 0, &sb, 0, a.transform, b.transform);
        });
    });
    return hit;
}

bool ContainsPoint(const ColliderBody& body, b2Vec2 p) {
    bool hit = false;
    ForEachShape(body, [&](const b2Shape& s) { hit = hit || s.TestPoint(body.transform, p); });
    return hit;
}

// How far the shapes reach from the object's origin.
float Reach(const ColliderBody& body) {
    // Compares squared lengths, so the polygons need only one square root at the end.
    float far = 0;
    for (const b2PolygonShape& s : body.polygons)
        for (int32 i = 0; i < s.m_count; ++i)
            far = std::max(far, s.m_vertices[i].LengthSquared());
    float reach = std::sqrt(far);
    for (const b2CircleShape& s : body.circles)
        reach = std::max(reach, s.m_p.Length() + s.m_radius);
    return reach;
}

// The most any length of shapes built at scale `built` grows at scale `now`
// (each axis scales on its own); infinite when a built axis is zero.
float Growth(Vec2 built, Vec2 now) {
    float bx = std::abs(built.x), by = std::abs(built.y);
    if (!(bx > 0) || !(by > 0)) return std::numeric_limits<float>::infinity();
    // Built at (1, 2) and now at (3, 2), the result is max(3, 1) = 3. That overstates lengths
    // along y but never understates any, as a bound must.
    return std::max(std::abs(now.x) / bx, std::abs(now.y) / by);
}

// Whether a collider whose object changed since its last refresh may now hold
// `p`: its shapes lie within a circle about the object's origin, of their
// reach grown by the change of scale (turning about z keeps lengths).
bool MayHold(ColliderBody& body, const Object& object, unsigned long version, b2Vec2 p) {
    // The stored reach belongs to the old shape, so no circle can rule the collider out.
    if (body.shapeDirty) return true;
    // The circle is kept per transform version, so repeated queries on a moved but distant
    // collider cost only the distance test.
    if (body.roughVersion != version) {
        Vec3 scale = object.LossyScale();
        float growth = Growth(body.builtScale, {scale.x, scale.y});
        if (!std::isfinite(growth)) return true;
        Vec3 at = object.Position();
        float radius = body.reach * growth;
        body.roughCentre = {at.x, at.y};
        // Slack for rounding: the exact test counts the boundary as inside.
        body.roughRadius = radius + 1e-4f * (1 + radius + std::abs(at.x) + std::abs(at.y));
        body.roughVersion = version;
    }
    return (p - body.roughCentre).LengthSquared() <= body.roughRadius * body.roughRadius;
}

struct CollectProxies {
    const b2DynamicTree* tree;
    std::vector<Collider*>* out;
    bool QueryCallback(int32 proxyId) {
        out->push_back(static_cast<Collider*>(tree->GetUserData(proxyId)));
        // Returning true lets the tree carry on; false would end the query at the first hit.
        return true;
    }
};

} // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders outliving the world must not call back into it.
    for (Collider* c : _impl->colliders)
        c->_world = nullptr;
}

size_t PhysicsWorld::ColliderCount() const {
    return _impl->colliders.size();
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._world) return;
    ColliderBody& body = *collider._body;
    collider._world = this;
    body.slot = _impl->colliders.size();
    body.order = ++_impl->nextOrder;
    // No shape or tree entry is made here; the next refresh does that.
    body.seenVersion = 0;
    _impl->colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._world != this) return;
    ColliderBody& body = *collider._body;
    // The tree holds a raw pointer to the collider, so its entry must go before the collider can
    // be destroyed.
    if (body.proxy != b2_nullNode) {
        _impl->tree.DestroyProxy(body.proxy);
        body.proxy = b2_nullNode;
    }
    auto& list = _impl->colliders;
    Collider* last = list.back();
    // The last collider fills the gap and its body is told the new slot. Removing slot 1 of 4
    // moves slot 3 there; if the collider is itself the last, it is written over itself and then
    // popped.
    list[body.slot] = last;
    last->_body->slot = body.slot;
    list.pop_back();
    collider._world = nullptr;
}

void PhysicsWorld::Refresh(Collider& collider) {
    Refresh(collider, collider.GetObject().TransformVersion());
}

void PhysicsWorld::Refresh(Collider& collider, unsigned long version) {
    ColliderBody& body = *collider._body;
    const Object& object = collider.GetObject();
    if (version == body.seenVersion && !body.shapeDirty) return;
    body.seenVersion = version;

    Vec3 scale3 = object.LossyScale();
    Vec2 scale{scale3.x, scale3.y};
    // The outline is in the object's local frame with only scale baked in, so moving or turning
    // skips this rebuild. The initial NaN scale never compares equal.
    if (body.shapeDirty || !(scale == body.builtScale)) {
        ColliderOutline outline;
        collider.BuildOutline(scale, outline);
        BuildShapes(outline, body);
        body.builtScale = scale;
        body.shapeDirty = false;
        body.reach = Reach(body);
    }
    Vec3 position = object.Position();
    body.transform.Set({position.x, position.y}, object.Rotation().ZDegrees() * kDeg2Rad);
    body.worldZ = position.z;

    // A collider whose shape has become empty must leave the tree, or queries would still find it
    // by its old box.
    if (!body.hasShape) {
        if (body.proxy != b2_nullNode) _impl->tree.DestroyProxy(body.proxy);
        body.proxy = b2_nullNode;
        return;
    }
    bool first = true;
    ForEachShape(body, [&](const b2Shape& s) {
        b2AABB box;
        s.ComputeAABB(&box, body.transform, 0);
        // The bounds still hold the box of the last pose, so the first shape replaces them and the
        // others widen them.
        if (first)
            body.bounds = box;
        else
            body.bounds.Combine(box);
        first = false;
    });
    // The zero displacement tells the tree not to stretch the box ahead of any motion.
    if (body.proxy == b2_nullNode)
        body.proxy = _impl->tree.CreateProxy(body.bounds, &collider);
    else
        _impl->tree.MoveProxy(body.proxy, body.bounds, b2Vec2(0, 0));
}

void PhysicsWorld::RefreshAll() {
    for (Collider* c : _impl->colliders)
        Refresh(*c);
}

void PhysicsWorld::OverlapCollider(const Collider& collider, std::vector<Collider*>& out) {
    out.clear();
    if (collider._world != this) return;
    // Any collider may have moved into range, so all are brought up to date before the tree is
    // asked.
    RefreshAll();
    const ColliderBody& self = *collider._body;
    if (!self.hasShape) return;
    _impl->candidates.clear();
    CollectProxies collect{&_impl->tree, &_impl->candidates};
    _impl->tree.Query(&collect, self.bounds);
    // Tree boxes are slightly enlarged and only bound the shapes, hence the exact test. The
    // collider finds itself in the tree too and is left out.
    for (Collider* other : _impl->candidates)
        if (other != &collider && ShapesOverlap(self, *other->_body)) out.push_back(other);
    // The tree's visiting order depends on its internal layout; registration order makes the
    // result repeatable.
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->_body->order < b->_body->order; });
}

void PhysicsWorld::OverlapPoint(Vec2 world, std::vector<Collider*>& out) {
    out.clear();
    b2Vec2 p = ToB2(world);
    // A moved collider far from the point keeps its old entry in the tree
    // (and is skipped below when found there): the pointer resting on a map
    // where trains run and stations pulse refreshes only what is near it.
    for (Collider* c : _impl->colliders) {
        ColliderBody& body = *c->_body;
        unsigned long version = c->GetObject().TransformVersion();
        // Neither moved nor reshaped since its last refresh, so its tree entry still holds.
        if (version == body.seenVersion && !body.shapeDirty) continue;
        if (MayHold(body, c->GetObject(), version, p)) Refresh(*c, version);
    }
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    _impl->candidates.clear();
    CollectProxies collect{&_impl->tree, &_impl->candidates};
    _impl->tree.Query(&collect, box);
    for (Collider* c : _impl->candidates) {
        const ColliderBody& body = *c->_body;
        // A stale candidate was found by its old box, but its rough circle has already missed the
        // point. Testing it at its old pose could report a hit where it no longer is.
        bool stale = body.shapeDirty || c->GetObject().TransformVersion() != body.seenVersion;
        if (!stale && ContainsPoint(body, p)) out.push_back(c);
    }
    // Front-most first: the smaller z wins, so -1 comes before 0, and on equal z the later
    // registration comes first.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) {
        if (a->_body->worldZ != b->_body->worldZ) return a->_body->worldZ < b->_body->worldZ;
        return a->_body->order > b->_body->order;
    });
}

Collider* PhysicsWorld::PickAt(Vec2 world) {
    OverlapPoint(world, _impl->picked);
    return _impl->picked.empty() ? nullptr : _impl->picked.front();
}

// Gives 0 for a point inside, and the largest float when the collider is not registered here or
// has no usable shape, so check for that before doing arithmetic with the result.
float PhysicsWorld::DistanceTo(const Collider& collider, Vec2 world) {
    float best = std::numeric_limits<float>::max();
    if (collider._world != this) return best;
    // The cast lets a const collider be refreshed; its cached body changes, not its offset or
    // size.
    Refresh(const_cast<Collider&>(collider));
    const ColliderBody& body = *collider._body;
    const b2Vec2 p = ToB2(world);
    b2CircleShape point;
    point.m_radius = 0;
    b2Transform at;
    at.Set(p, 0);
    ForEachShape(body, [&](const b2Shape& s) {
        if (s.TestPoint(body.transform, p)) {
            best = 0;
            return;
        }
        b2DistanceInput input;
        input.proxyA.Set(&s, 0);
        input.proxyB.Set(&point, 0);
        input.transformA = body.transform;
        input.transformB = at;
        // Subtracts the shapes' radii: a point 5 away from the centre of a circle of radius 2 is
        // at distance 3. Without it, the distance would be to the centre.
        input.useRadii = true;
        b2SimplexCache cache;
        // Zero tells b2Distance that there is no earlier simplex to start from; the struct does
        // not set this itself.
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        best = std::min(best, output.distance);
    });
    return best;
}

Collider* PhysicsWorld::PickPressFirstAt(Vec2 world) {
    OverlapPoint(world, _impl->picked);
    // The list runs front to back, so among several such shapes the front-most wins.
    for (Collider* c : _impl->picked)
        if (c->takesPressFirst) return c;
    return nullptr;
}

} // namespace octo
