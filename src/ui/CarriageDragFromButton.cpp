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
#include "ui/UpgradeLabel.h"

namespace octo {

void CarriageDragFromButton::OnEnable() {
    Wire();
}

void CarriageDragFromButton::Start() {
    if (IsActiveAndEnabled() && (_wired.Label() != _carriageLabel || _countEvents != Stock)) Wire();
}

void CarriageDragFromButton::OnDestroy() {
    Unwire();
}

void CarriageDragFromButton::Wire() {
    ShowGhost(false);
    Unwire();
    if (Stock) {
        _countEvents = Stock;
        _countSubscription = Stock->CarriagesCountChanged.Subscribe([this](int32_t value) {
            _count = value;
            if (_carriageLabel) _carriageLabel->SetCount(value);
        });
    }
    if (!_carriageLabel) return;
    _wired.Wire(
        *_carriageLabel, [this](PointerEvent& e) { OnBegin(e); }, [this](PointerEvent& e) { OnDrag(e); },
        [this](PointerEvent& e) { OnEnd(e); });
}

void CarriageDragFromButton::Unwire() {
    if (_countEvents) _countEvents->CarriagesCountChanged.Unsubscribe(_countSubscription);
    _countEvents = nullptr;
    _countSubscription = kNoSubscription;
    _wired.Unwire();
}

void CarriageDragFromButton::ShowGhost(bool shown) {
    if (Dummy) Dummy->GetObject().SetActive(shown);
}

void CarriageDragFromButton::OnBegin(PointerEvent& event) {
    if (_count <= 0 || !event.currentRaycast || !OCTO_ASSERT(Dummy, "the carriage drag has no ghost")) return;
    ShowGhost(true);
    _dragging = true;
    Dummy->GetObject().SetLocalPosition({event.worldPosition.x, event.worldPosition.y, 0});
}

void CarriageDragFromButton::OnDrag(PointerEvent& event) {
    if (!_dragging || !OCTO_ASSERT(Dummy, "the carriage drag has no ghost")) return;
    Dummy->GetObject().SetLocalPosition({event.worldPosition.x, event.worldPosition.y + offset, 0});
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

void CarriageDragFromButton::OnEnd(PointerEvent&) {
    Locomotive* target = _target;
    _target = nullptr;
    _dragging = false;
    ShowGhost(false);
    if (Dummy) Dummy->GetObject().SetLocalScale({1, 1, 1});
    // A stock emptied during the gesture spends nothing.
    if (target && _count > 0) CarriageDrop.Raise(*target);
}

} // namespace octo
