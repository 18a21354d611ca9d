#pragma once
// A draggable counter of the interface: a picture with a number. The player
// drags spare trains and station upgrades out of it; it only relays the
// gesture and shows how many are left, with a mask over the picture when
// nothing is.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/input/PointerHandlers.h"

namespace octo {

class Object;
class Text;

class UpgradeLabel : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Event<PointerEvent&> BeginDrag;
    Event<PointerEvent&> Drag;
    Event<PointerEvent&> EndDrag;

    // Set in the counter's template.
    Text* _countLabel = nullptr;
    Object* _imageMask = nullptr;

    // The number in decimal; the mask shows when nothing is left (value <= 0).
    void SetCount(int32_t value);

    void OnBeginDrag(PointerEvent& e) override { BeginDrag.Raise(e); }
    void OnDrag(PointerEvent& e) override { Drag.Raise(e); }
    void OnEndDrag(PointerEvent& e) override { EndDrag.Raise(e); }
};

} // namespace octo
