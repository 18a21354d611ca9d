#include "trains/LocomotiveDummy.h"

#include <algorithm>

#include "lines/draw/PiecePrefabs.h"
#include "lines/draw/Segment.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace octo {

void LocomotiveDummy::SetPosition(Vec3 position) {
    // Above the finger on the screen, which is along -x on a turned map.
    const Vec2 up = Camera::ScreenUp(GetScene());
    GetObject().SetLocalPosition({position.x + up.x * offset, position.y + up.y * offset, position.z});
}

void LocomotiveDummy::SetRotation(Quat rotation) {
    GetObject().SetLocalRotation(rotation);
}

void LocomotiveDummy::SetColor(Rgba color) {
    if (BodySprite) BodySprite->SetColor(color.WithAlpha(0.5f));
}

Rgba LocomotiveDummy::Color() const {
    return BodySprite ? BodySprite->Color() : Rgba::White();
}

void LocomotiveDummy::Show() {
    GetObject().SetActive(true);
}

void LocomotiveDummy::Hide() {
    GetObject().SetActive(false);
}

bool LocomotiveDummy::Shown() const {
    return GetObject().ActiveSelf();
}

void LocomotiveDummy::LateUpdate() {
    collidersInRange.clear();
    if (Collider) GetEngine().Physics().OverlapCollider(*Collider, collidersInRange);
    std::erase_if(collidersInRange, [](const octo::Collider* c) {
        return !c->GetObject().CompareTag(kLineTag) || !c->GetObject().GetComponent<Segment>();
    });
    if (collidersInRange.empty()) {
        _segment = nullptr;
        OnSegmentExit.Raise();
        return;
    }
    // The ghost is larger than a piece and sits above the finger: near a
    // junction it covers several, and the one meant is the one nearest to the
    // finger itself.
    const Vec3 ghost = GetObject().Position();
    const Vec2 up = Camera::ScreenUp(GetScene());
    const Vec2 finger{ghost.x - up.x * offset, ghost.y - up.y * offset};
    PhysicsWorld& physics = GetEngine().Physics();
    const octo::Collider* nearest = nullptr;
    float best = 0;
    for (const octo::Collider* c : collidersInRange) {
        const float d = physics.DistanceTo(*c, finger);
        if (!nearest || d < best) {
            nearest = c;
            best = d;
        }
    }
    _segment = nearest->GetObject().GetComponent<Segment>();
    OnSegmentEnter.Raise(_segment);
}

} // namespace octo
