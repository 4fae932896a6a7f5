#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// A rotation. Positive angles follow the left-handed world: +yaw turns forward
// toward +x, +pitch tilts forward downward, +roll turns +x toward +y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees, applied z first, then x, then y: Ry(y) * Rx(x) * Rz(z).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees);
    // The Euler angles of this rotation, each in [0, 360). At pitch +-90 the roll reads 0.
    Vector3 eulerAngles() const;

    // Degrees about axis; identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // z axis along forward, y axis leaning toward up; identity for a zero forward.
    // When forward is parallel to up, the shortest turn from world forward is used.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Inverse(const Quaternion& q);
    // Identity for a zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees in 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // t is clamped to 0..1; both take the shorter way round.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised component blend, cheaper than Slerp.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Exact component comparison.
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

// a * b applies b first, then a.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
Vector3 operator*(const Quaternion& rotation, Vector3 v);

}  // namespace engine
