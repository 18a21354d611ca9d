#include "lines/builder/MapArea.h"

#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/BoxCollider.h"

namespace octo {

bool IsOverMapArea(const PointerEvent& event) {
    // Any container up the chain: a station's touch ring is a child of the station.
    for (const Object* o = event.currentRaycast ? event.currentRaycast->Parent() : nullptr; o;
         o = o->Parent())
        if (o->CompareTag(kMapTag)) return true;
    return false;
}

Object& CreateMapArea(Object& parent, Vec2 centre, Vec2 size, float z) {
    parent.SetTag(kMapTag);
    Object& area = parent.CreateChild("MapArea");
    area.SetLocalPosition({centre.x, centre.y, z});
    area.AddComponent<BoxCollider>(size);
    return area;
}

} // namespace octo
