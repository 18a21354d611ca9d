#pragma once
// The object template of a train: a body in its line's colour that takes
// drags, with the passengers aboard laid out on it.
#include "platform/core/Prefab.h"

namespace octo {

Prefab MakeLocomotivePrefab();

} // namespace octo
