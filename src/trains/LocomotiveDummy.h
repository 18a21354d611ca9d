#pragma once
// The half-transparent ghost train that follows the finger while a train is
// dragged. Every frame it is shown, after all updates, it looks for the drawn
// line piece it lies over and reports it (or that there is none) to the drag
// that owns it. Hidden, it tracks nothing.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"

namespace octo {

class Collider;
class Segment;
class SpriteRenderer;

class LocomotiveDummy : public Component {
public:
    // Raised on every tracked frame: with the piece under the ghost, or with
    // none when it lies over no piece.
    Event<Segment*> OnSegmentEnter;
    Event<> OnSegmentExit;

    // Set in the ghost's template.
    SpriteRenderer* BodySprite = nullptr;
    octo::Collider* Collider = nullptr;
    // How far above the finger the ghost is shown, world units up the screen.
    float offset = 0.3f;
    // Handed to the overlap query, which does not filter by layer.
    int32_t layerMask = ~0;
    // The line pieces found by the last query.
    std::vector<octo::Collider*> collidersInRange;

    // Local position (x, y + offset, z); the ghost's parent sits at the world
    // origin (pushed back in z so the ghost never takes a touch).
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    // The colour's r, g and b with alpha 0.5.
    void SetColor(Rgba color);
    Rgba Color() const;

    void Show();
    void Hide();
    bool Shown() const;
    Segment* CurrentSegment() const { return _segment; }

protected:
    void LateUpdate() override;

private:
    Segment* _segment = nullptr;
};

} // namespace octo
