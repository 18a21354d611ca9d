#pragma once
// JSON shapes of the shared value types: {"x","y","z"}, {"x","y","z","w"},
// {"r","g","b","a"}, every member a float.
#include "platform/json/Archive.h"
#include "platform/math/Math.h"

namespace octo {

void Describe(Archive& a, Vec2& v);
void Describe(Archive& a, Vec3& v);
void Describe(Archive& a, Quat& q);
void Describe(Archive& a, Rgba& c);

} // namespace octo
