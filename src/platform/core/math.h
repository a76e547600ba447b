// Small value types shared by the engine and the game.
#pragma once

#include <cmath>
#include <cstdint>

namespace tira {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector no longer than 1e-6 gives zero instead of a division by almost nothing, so callers
    // must expect a result that is not of unit length. For example (3, 4) has magnitude 5 and
    // gives (0.6, 0.8).
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Conversion is implicit in both directions, and going through Vector2 loses z: (1, 2, 3)
    // comes back as (1, 2, 0).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the genre
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // Compares components exactly, with no tolerance, so computed positions that differ by
    // rounding are unequal.
    constexpr bool operator==(const Vector3&) const = default;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// Unit quaternion; in a 2D game only rotations about z occur, but the game passes this form
// around (a placement's rotation), so it converts both ways.
struct Quaternion {
    // The defaults are the identity, no rotation.
    float x = 0, y = 0, z = 0, w = 1;
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Identity() { return {}; }
    // Rotation about z in degrees, in [0, 360).
    float EulerZ() const;
    // Compares components, not rotations: q and -q turn things the same way but are unequal.
    // Euler(0, 0, 360) has w = -1 and so differs from Identity().
    constexpr bool operator==(const Quaternion&) const = default;
};

// Takes degrees and uses half angles, as unit quaternions need. With ex and ey zero, the products
// below shrink to w = cos(ez / 2) and z = sin(ez / 2); 90 degrees gives about 0.707 for both.
inline Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    float cx = std::cos(ex * kDeg2Rad * 0.5f), sx = std::sin(ex * kDeg2Rad * 0.5f);
    float cy = std::cos(ey * kDeg2Rad * 0.5f), sy = std::sin(ey * kDeg2Rad * 0.5f);
    float cz = std::cos(ez * kDeg2Rad * 0.5f), sz = std::sin(ez * kDeg2Rad * 0.5f);
    // z, then x, then y, as the genre's engines compose them.
    Quaternion q;
    q.w = cy * cx * cz + sy * sx * sz;
    q.x = cy * sx * cz + sy * cx * sz;
    q.y = sy * cx * cz - cy * sx * sz;
    q.z = cy * cx * sz - sy * sx * cz;
    return q;
}

// Expects a unit quaternion. For a pure z rotation the two terms are the sine and cosine of the
// full angle. At 270 degrees w is about -0.707 and z about 0.707, so siny is -1, cosy is 0, atan2
// gives -90, and adding 360 restores 270.
inline float Quaternion::EulerZ() const {
    float siny = 2.0f * (w * z + x * y);
    float cosy = 1.0f - 2.0f * (x * x + z * z);
    float deg = std::atan2(siny, cosy) * kRad2Deg;
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; this folds it to 0 and
    // keeps the range half open.
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    // Blends alpha along with the colour channels; t is not clamped, so values outside 0 to 1
    // overshoot.
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
};

namespace mathf {
// Needs lo <= hi. A NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Wraps degrees into [0, 360).
inline float Repeat360(float deg) {
    // fmod keeps the sign of its first argument, hence the correction below: -90 stays -90 and
    // becomes 270, while 725 gives 5.
    float r = std::fmod(deg, 360.0f);
    return r < 0 ? r + 360.0f : r;
}
// Signed shortest difference b - a in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
    // From 350 to 10 the raw difference of -340 wraps to 20. From 10 to 350 it is 340, which
    // becomes -20. Exactly half a turn stays +180.
    float d = Repeat360(b - a);
    return d > 180.0f ? d - 360.0f : d;
}
}  // namespace mathf

}  // namespace tira
