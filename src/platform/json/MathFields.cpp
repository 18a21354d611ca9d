/*
 * Names the members of each math type once, in order, so reading and writing through an Archive
 * use the same keys from the same calls.
 */
#include "platform/json/MathFields.h"

namespace octo {

void Describe(Archive& a, Vec2& v) {
    a.Field("x", v.x);
    a.Field("y", v.y);
}

void Describe(Archive& a, Vec3& v) {
    a.Field("x", v.x);
    a.Field("y", v.y);
    a.Field("z", v.z);
}

void Describe(Archive& a, Quat& q) {
    a.Field("x", q.x);
    a.Field("y", q.y);
    a.Field("z", q.z);
    a.Field("w", q.w);
}

void Describe(Archive& a, Rgba& c) {
    a.Field("r", c.r);
    a.Field("g", c.g);
    a.Field("b", c.b);
    a.Field("a", c.a);
}

} // namespace octo
