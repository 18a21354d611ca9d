/*
 * Value arithmetic in plain floats: the short operations are inline here, while the quaternion and
 * colour conversions that need trigonometry or branching are defined out of line. Angles cross the
 * interface in degrees and become radians inside. Equality is exact and memberwise, so a NaN
 * component makes a value unequal even to itself. A vector too short to have a direction
 * normalises to zero rather than NaN, and Quat::AngleAxis relies on that to detect a missing axis.
 */
#pragma once
// Small value types shared by every subsystem: positions, rotations, colours.
#include <cmath>

namespace octo {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = kPi / 180.0f;

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    // A zero divisor is not caught and yields infinities or NaN, which is why Normalized tests the
    // length first.
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
    Vec2& operator+=(Vec2 b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    Vec2& operator-=(Vec2 b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // (3, 4) has length 5 and gives (0.6, 0.8). A length of 1e-5 or less gives (0, 0), so a
        // caller must not count on unit length.
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands on z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 XY() const { return {x, y}; }
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
    Vec3& operator+=(Vec3 b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    Vec3& operator-=(Vec3 b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Componentwise product (scales).
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Right-handed: (1, 0, 0) by (0, 1, 0) gives (0, 0, 1). Swapping the arguments flips the sign.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
// As in the other overloads, t is not clamped: Lerp(2, 4, 1.5) gives 5.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// A rotation as a unit quaternion (x, y, z, w).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quat Identity() { return {}; }
    // Rotation of `degrees` about +z (counter-clockwise seen from the camera).
    static Quat FromZ(float degrees);
    // The axis need not be unit length; a zero axis gives the identity.
    static Quat AngleAxis(float degrees, Vec3 axis);
    // The shortest rotation that turns direction `from` onto direction `to`.
    static Quat FromToRotation(Vec3 from, Vec3 to);
    // Angle about +z in degrees, in (-180, 180]; meaningful for rotations about z.
    float ZDegrees() const;
    Quat Normalized() const;
    // The conjugate, which undoes the rotation only at unit length; normalise first if a long
    // product has drifted.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    // Applies b first, then a: (a * b) * v turns v as a * (b * v) does.
    friend Quat operator*(Quat a, Quat b);
    friend Vec3 operator*(Quat q, Vec3 v);
    friend constexpr bool operator==(Quat a, Quat b) = default;
};

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr bool operator==(Rgba a, Rgba b) = default;
    static constexpr Rgba White() { return {1, 1, 1, 1}; }
    static constexpr Rgba Black() { return {0, 0, 0, 1}; }
    static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};
constexpr Rgba Lerp(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Hue, saturation and value, each in 0..1.
struct Hsv {
    float h = 0, s = 0, v = 0;
};
// Greys have no hue and get h = 0. Alpha is dropped, so HsvToRgb takes it separately.
Hsv RgbToHsv(Rgba c);
// Hue wraps, so -0.25 acts as 0.75; saturation is clamped to 0..1 and value is not.
Rgba HsvToRgb(Hsv hsv, float alpha = 1);

} // namespace octo
