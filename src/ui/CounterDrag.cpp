/*
 * Ties a counter's drag events and the stock's count event to one ghost object. Wiring happens on
 * enable, and again from Start if the counter or stock was set later; each run drops the earlier
 * subscriptions first. A grab shows the ghost and sets _dragging, after which the derived class's
 * move and release handlers carry the gesture on.
 */
#include "ui/CounterDrag.h"

#include "game/week/StockEvents.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "ui/UpgradeLabel.h"

namespace octo {

void CounterDrag::OnEnable() {
    Wire();
}

void CounterDrag::Start() {
    if (!OCTO_ASSERT(Counter(), "the counter drag has no counter to grab")) return;
    // Added by code, the component was enabled before its counter was set.
    if (IsActiveAndEnabled() && (_wired.Label() != Counter() || _countEvents != Stock)) Wire();
}

void CounterDrag::Wire() {
    ShowGhost(false);
    Unwire();
    if (Stock) {
        _countEvents = Stock;
        _countSubscription = CountChanged(*Stock).Subscribe([this](int32_t value) {
            _count = value;
            if (UpgradeLabel* counter = Counter()) counter->SetCount(value);
        });
    }
    UpgradeLabel* counter = Counter();
    if (!counter) return;
    _wired.Wire(
        *counter, [this](PointerEvent& e) { OnGrab(e); }, [this](PointerEvent& e) { OnMove(e); },
        [this](PointerEvent& e) { OnRelease(e); });
}

void CounterDrag::Unwire() {
    _countEvents = nullptr;
    _countSubscription.Reset();
    _wired.Unwire();
}

void CounterDrag::ShowGhost(bool shown) {
    if (Dummy) Dummy->GetObject().SetActive(shown);
}

// With no stock or no raycast hit the grab is ignored and _dragging stays false, which is what
// derived handlers test before they touch the ghost.
void CounterDrag::OnGrab(PointerEvent& event) {
    if (_count <= 0 || !event.currentRaycast || !OCTO_ASSERT(Dummy, "the counter drag has no ghost")) return;
    ShowGhost(true);
    _dragging = true;
    Dummy->GetObject().SetLocalPosition({event.worldPosition.x, event.worldPosition.y, 0});
}

// With offset 0.4 and the finger at (2, 3), an up of (0, 1) puts the ghost at (2, 3.4), and an up
// of (-1, 0) at (1.6, 3).
void CounterDrag::MoveGhost(const PointerEvent& event) {
    // Above the finger on the screen, which is along -x on a turned map.
    const Vec2 up = Camera::ScreenUp(GetScene());
    Dummy->GetObject().SetLocalPosition(
        {event.worldPosition.x + up.x * offset, event.worldPosition.y + up.y * offset, 0});
}

} // namespace octo
