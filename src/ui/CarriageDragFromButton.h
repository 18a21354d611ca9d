#pragma once
// Hanging a carriage on a train: the player drags the carriage counter onto
// a running train. A ghost car follows the finger and grows over a train that
// can take it; the release names that train. Over the ground, over a train
// that has its carriage already, or with none in stock, nothing is dropped.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "ui/CounterDragWiring.h"

namespace octo {

class Collider;
class Locomotive;
struct StockEvents;
class UpgradeLabel;
struct PointerEvent;

class CarriageDragFromButton : public Component {
public:
    // A carriage is to go on that train.
    Event<Locomotive&> CarriageDrop;

    // Set in the scene before the component is enabled.
    UpgradeLabel* _carriageLabel = nullptr;
    StockEvents* Stock = nullptr;
    // The ghost's collider; its object is the ghost car under the finger,
    // under a parent at the world origin.
    Collider* Dummy = nullptr;
    // How far above the finger the ghost is shown, world units along y.
    float offset = 0.4f;
    // The ghost's scale over a train that would take the carriage.
    float targetScale = 1.3f;

    // The train a release would give the carriage to, or none.
    Locomotive* Target() const { return _target; }
    bool Dragging() const { return _dragging; }
    int32_t CarriagesCount() const { return _count; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Wire();
    void Unwire();
    void OnBegin(PointerEvent& event);
    void OnDrag(PointerEvent& event);
    void OnEnd(PointerEvent& event);
    void ShowGhost(bool shown);

    Locomotive* _target = nullptr;
    int32_t _count = 0;
    bool _dragging = false;
    std::vector<Collider*> _found;
    CounterDragWiring _wired;
    StockEvents* _countEvents = nullptr;
    SubscriptionId _countSubscription = kNoSubscription;
};

} // namespace octo
