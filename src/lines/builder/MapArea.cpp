#include "lines/builder/MapArea.h"

#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/BoxCollider.h"

namespace octo {

bool IsOverMapArea(const PointerEvent& event) {
    const Object* hit = event.currentRaycast;
    return hit && hit->Parent() && hit->Parent()->CompareTag(kMapTag);
}

Object& CreateMapArea(Object& parent, Vec2 centre, Vec2 size, float z) {
    parent.SetTag(kMapTag);
    Object& area = parent.CreateChild("MapArea");
    area.SetLocalPosition({centre.x, centre.y, z});
    area.AddComponent<BoxCollider>(size);
    return area;
}

} // namespace octo
