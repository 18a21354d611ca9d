#include "trains/LocomotiveDummy.h"

#include <algorithm>

#include "lines/draw/PiecePrefabs.h"
#include "lines/draw/Segment.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace octo {

void LocomotiveDummy::SetPosition(Vec3 position) {
    GetObject().SetLocalPosition({position.x, position.y + offset, position.z});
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
    auto pieceOf = [](const octo::Collider* c) { return c->GetObject().GetComponent<Segment>(); };
    const bool otherPiece = std::any_of(collidersInRange.begin(), collidersInRange.end(),
                                        [&](const octo::Collider* c) { return pieceOf(c) != _segment; });
    if (!_segment || otherPiece) _segment = pieceOf(collidersInRange.front());
    OnSegmentEnter.Raise(_segment);
}

} // namespace octo
