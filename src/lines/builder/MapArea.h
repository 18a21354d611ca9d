#pragma once
// The ground a line is drawn over. A line dragged out of a station or an end
// marker follows the finger only while the object under the finger lies
// under a container tagged "Respawn"; elsewhere (over the interface, off the map) the
// last drawing stays. The scene puts its touchable map under such a parent: a
// large area behind everything, and whatever else should keep the drawing
// alive when the finger passes over it.
#include <string>

#include "platform/math/Math.h"

namespace octo {

class Object;
struct PointerEvent;

inline const std::string kMapTag = "Respawn";

// Whether the object under the pointer has a parent (or a parent's parent,
// and so on) tagged "Respawn".
bool IsOverMapArea(const PointerEvent& event);

// Tags parent "Respawn" and gives it a child "MapArea" holding a box collider
// of size (world units) centred at centre, at depth z (keep it behind the
// stations and the lines: a larger z is further back). Returns the child.
Object& CreateMapArea(Object& parent, Vec2 centre, Vec2 size, float z);

} // namespace octo
