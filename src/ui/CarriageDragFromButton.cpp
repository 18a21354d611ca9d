#include "ui/CarriageDragFromButton.h"

#include "game/week/StockEvents.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "trains/Locomotive.h"
#include "trains/SavedTrainCheck.h"

namespace octo {

Event<int32_t>& CarriageDragFromButton::CountChanged(StockEvents& stock) const {
    return stock.CarriagesCountChanged;
}

void CarriageDragFromButton::OnMove(PointerEvent& event) {
    if (!_dragging || !OCTO_ASSERT(Dummy, "the carriage drag has no ghost")) return;
    MoveGhost(event);
}

void CarriageDragFromButton::Update() {
    if (!_dragging || !OCTO_ASSERT(Dummy, "the carriage drag has no ghost")) return;
    _found.clear();
    GetEngine().Physics().OverlapCollider(*Dummy, _found);
    Locomotive* target = nullptr;
    for (Collider* c : _found) {
        Locomotive* train = c->GetObject().GetComponentInParent<Locomotive>();
        // Only a running train with room for a carriage takes one.
        if (train && train->CurrentLine() && train->Carriages() < kMaxCarriages) {
            // While the ghost still touches the marked train, no other takes its place.
            if (train == _target) {
                target = train;
                break;
            }
            if (!target) target = train;
        }
    }
    _target = target;
    const float scale = _target ? targetScale : 1.0f;
    Dummy->GetObject().SetLocalScale({scale, scale, 1});
}

void CarriageDragFromButton::OnRelease(PointerEvent&) {
    Locomotive* target = _target;
    _target = nullptr;
    _dragging = false;
    ShowGhost(false);
    if (Dummy) Dummy->GetObject().SetLocalScale({1, 1, 1});
    // A stock emptied during the gesture spends nothing.
    if (target && _count > 0) CarriageDrop.Raise(*target);
}

} // namespace octo
