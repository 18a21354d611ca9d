#pragma once
// An outline of any number of points, convex or not, in local units around
// the object's origin (plus the offset). Large or concave outlines are cut
// into several convex pieces; a self-crossing one is replaced by its hull.
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace octo {

class PolygonCollider : public Collider {
public:
    explicit PolygonCollider(std::vector<Vec2> points = {});

    const std::vector<Vec2>& Points() const { return _points; }
    // An unusable outline (fewer than three distinct points, no area) is
    // reported on stderr and leaves the collider without a shape.
    void SetPoints(std::vector<Vec2> points);
    // Empty when the outline is usable, else why not.
    const std::string& Problem() const { return _problem; }

protected:
    void BuildOutline(Vec2 scale, ColliderOutline& out) const override;

private:
    std::vector<Vec2> _points;
    std::vector<std::vector<Vec2>> _pieces; // convex, unscaled
    std::string _problem;
};

} // namespace octo
