#pragma once
// Hit testing of the interface, front to back.
#include "platform/math/Math.h"

namespace octo {

class Scene;
class Object;

// The topmost active interface element under `screen` (pixels, origin top-left)
// whose enabled Image, Text or Button is a raycast target; nullptr if none. The
// display size defaults to the engine's display.
Object* RaycastUi(Scene& scene, Vec2 screen);
Object* RaycastUi(Scene& scene, Vec2 screen, Vec2 displaySize);
// Whether hit testing can stop at the object (it has an enabled Image, Text or
// Button that is a raycast target).
bool IsUiTarget(const Object& object);

} // namespace octo
