#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace octo {

Quat Quat::FromZ(float degrees) {
    float half = degrees * kDeg2Rad * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n.SqrLength() == 0) return Identity();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    if (from.z == 0 && to.z == 0) {
        // Directions in the plane (the whole game): the signed angle between
        // them, exact for tiny turns and opposite directions alike.
        float cross = from.x * to.y - from.y * to.x;
        float dot = from.x * to.x + from.y * to.y;
        if (cross == 0 && dot == 0) return Identity(); // a zero-length direction
        return FromZ(std::atan2(cross, dot) * kRad2Deg);
    }
    Vec3 a = from.Normalized();
    Vec3 b = to.Normalized();
    float d = Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular axis works; prefer z so 2D stays 2D.
        Vec3 axis = Cross(Vec3{1, 0, 0}, a);
        if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3{0, 1, 0}, a);
        if (std::abs(a.z) < 1e-6f) axis = {0, 0, 1};
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Cross(a, b);
    Quat q{c.x, c.y, c.z, 1.0f + d};
    return q.Normalized();
}

float Quat::ZDegrees() const {
    // Yaw about z. The cosine term is written so that it does not assume a
    // unit quaternion: products of many turns drift off length one.
    float siny = 2.0f * (w * z + x * y);
    float cosy = w * w + x * x - y * y - z * z;
    // No turn at all (most objects): what atan2 gives there, a zero of
    // siny's sign, without calling it.
    if (x == 0 && y == 0 && z == 0 && cosy >= 0) return std::copysign(0.0f, siny);
    float degrees = std::atan2(siny, cosy) * kRad2Deg;
    // A half turn comes out as -180 or 180 depending on rounding; keep one.
    return degrees <= -180.0f + 1e-4f ? 180.0f : degrees;
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-8f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

Hsv RgbToHsv(Rgba c) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    Hsv out{0, mx > 0 ? d / mx : 0, mx};
    if (d > 0) {
        float h;
        if (mx == c.r)
            h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2.0f;
        else
            h = (c.r - c.g) / d + 4.0f;
        out.h = h / 6.0f;
    }
    return out;
}

Rgba HsvToRgb(Hsv hsv, float alpha) {
    float h = hsv.h - std::floor(hsv.h);
    float s = std::clamp(hsv.s, 0.0f, 1.0f), v = hsv.v;
    float f = h * 6.0f;
    int i = static_cast<int>(f) % 6;
    float frac = f - std::floor(f);
    float p = v * (1 - s), q = v * (1 - s * frac), t = v * (1 - s * (1 - frac));
    switch (i) {
    case 0:
        return {v, t, p, alpha};
    case 1:
        return {q, v, p, alpha};
    case 2:
        return {p, v, t, alpha};
    case 3:
        return {p, q, v, alpha};
    case 4:
        return {t, p, v, alpha};
    default:
        return {v, p, q, alpha};
    }
}

} // namespace octo
