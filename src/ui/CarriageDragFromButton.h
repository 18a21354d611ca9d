#pragma once
// Hanging a carriage on a train: the player drags the carriage counter onto
// a running train. A ghost car follows the finger and grows over a train that
// can take it; the release names that train. Over the ground, over a train
// that has its carriage already, or with none in stock, nothing is dropped.
#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "ui/CounterDrag.h"

namespace octo {

class Locomotive;

class CarriageDragFromButton : public CounterDrag {
public:
    // A carriage is to go on that train.
    Event<Locomotive&> CarriageDrop;

    // Set in the scene before the component is enabled.
    UpgradeLabel* _carriageLabel = nullptr;
    // The ghost's scale over a train that would take the carriage.
    float targetScale = 1.3f;

    // The train a release would give the carriage to, or none.
    Locomotive* Target() const { return _target; }
    int32_t CarriagesCount() const { return _count; }

protected:
    void Update() override;
    UpgradeLabel* Counter() const override { return _carriageLabel; }
    Event<int32_t>& CountChanged(StockEvents& stock) const override;
    void OnMove(PointerEvent& event) override;
    void OnRelease(PointerEvent& event) override;

private:
    Locomotive* _target = nullptr;
    std::vector<Collider*> _found;
};

} // namespace octo
