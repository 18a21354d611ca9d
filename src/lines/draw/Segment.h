#pragma once
// A straight piece of a drawn line: a bar from a run's start to its end,
// scaled to the run's length and the line's thickness. Base of the bend joint
// (Corner) and the end marker (LineEnding). Pieces cycle through their
// renderer's pools: Set brings one into use, Return gives it back.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/pools/IResettable.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class Collider;
class SpriteRenderer;
class Line;
template <typename T> class Pool;

class Segment : public Component, public IResettable<Segment> {
public:
    // Thickness of a straight piece, world units.
    static constexpr float width = 0.15f;

    // Keeps the pool so Return can give the piece back. Called once by the pool.
    void Init(Pool<Segment>& pool) override;
    // Gives the piece back to its pool (which then calls Reset).
    virtual void Return();
    // Back to idle: no rotation, inactive.
    void Reset() override;

    // Places the bar: starts at `position` (the parent's space), turned from +x
    // onto `direction`, `length` long (x-y length of the run); takes the line's
    // colour, becomes touchable and active.
    void Set(octo::Line& line, Vec3 position, Vec3 direction, float length);
    // World z of the piece; smaller z is drawn in front. x and y are kept.
    void SetOrder(float order);
    // Recolours every sprite; temp pieces cannot be touched and go last among
    // their siblings, others first.
    void SetColor(Rgba color, bool temp);

    // The sprites that draw the piece; all take the same colour. Set by the template.
    std::vector<SpriteRenderer*> Sprites;
    // The touch area. Set by the template.
    Collider* collider = nullptr;
    // The line while the piece is in use.
    octo::Line* Line = nullptr;

protected:
    void SetSpritesColor(Rgba color);

private:
    Pool<Segment>* _pool = nullptr;
    std::weak_ptr<const void> _poolAlive;
};

} // namespace octo
