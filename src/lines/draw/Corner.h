#pragma once
// The joint of a bend: a 135-degree piece that closes the gap where a line's
// orthogonal run meets its 45-degree run. Unrotated, its art joins an arm
// along +x with an arm towards (-1, +1).
#include <memory>

#include "lines/draw/Segment.h"
#include "stations/Route.h"

namespace octo {

class Corner : public Segment, public IResettable<Corner> {
public:
    using Segment::Init;
    using Segment::Set;

    void Init(Pool<Corner>& pool) override;
    void Return() override;
    void Reset() override;

    // World position (x, y, 0), the line's colour, active. The collider and
    // the rotation are left as they are.
    void Set(octo::Line& line, Vec2 position);
    // Turns the joint, relative to its current rotation, to join the runs
    // leaving through the two ports of a bend.
    void SetRotation(Route from, Route to);

    // Angle in degrees (counter-clockwise) that joins the runs of a bend
    // between these ports; 0 for pairs that make no 135-degree bend.
    static float RotationAngle(Route from, Route to);

private:
    Pool<Corner>* _pool = nullptr;
    std::weak_ptr<const void> _poolAlive;
};

} // namespace octo
