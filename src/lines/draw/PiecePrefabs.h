#pragma once
// The default object templates of a line's pieces, drawn from the built-in
// sprites: a bar one unit along +x, a 135-degree corner and an end marker
// pointing towards -y. Each carries a collider tagged "Line".
#include "platform/core/Prefab.h"

namespace octo {

// Tag on every piece's object, found by train placement.
inline constexpr const char* kLineTag = "Line";
// Width of a straight piece's touch area, world units: wider than the art so a
// finger can grab it.
constexpr float kLineTouchWidth = 0.4f;

Prefab DefaultSegmentPrefab();
Prefab DefaultCornerPrefab();
Prefab DefaultLineEndingPrefab();

} // namespace octo
