#include "platform/math/Quaternion.h"

#include "platform/math/Mathf.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// glm's rotation matrices are the usual ones, which in a left-handed world give
// exactly this engine's sense of positive rotation; only the storage differs.
glm::dquat ToGlm(const Quaternion& q) { return {q.w, q.x, q.y, q.z}; }
glm::dvec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }

Quaternion FromGlm(const glm::dquat& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

glm::dquat AxisRotation(double degrees, glm::dvec3 unitAxis) { return glm::angleAxis(glm::radians(degrees), unitAxis); }

// Degrees wrapped into [0, 360) as the float the caller sees.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped) + 0.0f;
    return result >= 360.0f ? 0.0f : result;
}

// Below this cosine of the pitch, yaw and roll are no longer separable from float input.
constexpr double kGimbalLockCosine = 1e-5;

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const glm::dquat rotation = AxisRotation(y, {0, 1, 0}) * AxisRotation(x, {1, 0, 0}) * AxisRotation(z, {0, 0, 1});
    return FromGlm(rotation);
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// For R = Ry(yaw) Rx(pitch) Rz(roll): column 2 is (cos p sin y, -sin p, cos p cos y)
// and row 1 is (cos p sin r, cos p cos r, -sin p).
Vector3 Quaternion::eulerAngles() const {
    const glm::dquat q = glm::normalize(ToGlm(*this));
    const double m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const double m02 = 2 * (q.x * q.z + q.w * q.y);
    const double m10 = 2 * (q.x * q.y + q.w * q.z);
    const double m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const double m12 = 2 * (q.y * q.z - q.w * q.x);
    const double m20 = 2 * (q.x * q.z - q.w * q.y);
    const double m22 = 1 - 2 * (q.x * q.x + q.y * q.y);

    const double pitchCosine = std::hypot(m02, m22);
    double pitch = std::atan2(-m12, pitchCosine);
    double yaw = 0.0;
    double roll = 0.0;
    if (pitchCosine > kGimbalLockCosine) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down, roll and yaw turn about the same axis: keep it all in yaw.
        pitch = std::copysign(glm::half_pi<double>(), pitch);
        yaw = std::atan2(-m20, m00);
    }
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unitAxis = axis.normalized();
    if (unitAxis == Vector3::zero()) return identity();
    return FromGlm(AxisRotation(degrees, ToGlm(unitAxis)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 zAxis = forward.normalized();
    if (zAxis == Vector3::zero()) return identity();
    const Vector3 xAxis = Vector3::Cross(up.normalized(), zAxis).normalized();
    if (xAxis == Vector3::zero()) return FromToRotation(Vector3::forward(), zAxis);
    const Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    const glm::dmat3 basis(ToGlm(xAxis), ToGlm(yAxis), ToGlm(zAxis));
    return FromGlm(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 unitFrom = from.normalized();
    const Vector3 unitTo = to.normalized();
    if (unitFrom == Vector3::zero() || unitTo == Vector3::zero()) return identity();
    const double halfwayW = 1.0 + Vector3::Dot(unitFrom, unitTo);
    if (halfwayW < 1e-6) {
        // Opposite directions: any perpendicular axis works; prefer turning about world up.
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::up(), unitFrom).normalized();
        if (axis == Vector3::zero()) axis = Vector3::ProjectOnPlane(Vector3::right(), unitFrom);
        return AngleAxis(180.0f, axis);
    }
    const glm::dvec3 axis = glm::cross(ToGlm(unitFrom), ToGlm(unitTo));
    return FromGlm(glm::normalize(glm::dquat(halfwayW, axis)));
}

Quaternion Quaternion::Inverse(const Quaternion& q) { return FromGlm(glm::inverse(ToGlm(q))); }

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const glm::dquat value = ToGlm(q);
    if (glm::dot(value, value) == 0.0) return identity();
    return FromGlm(glm::normalize(value));
}

// Measured as the half-angle of the relative rotation, which stays precise for tiny angles.
// The conjugate (not the inverse) keeps the products exact, so equal rotations give exactly 0.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const glm::dquat relative = glm::conjugate(ToGlm(a)) * ToGlm(b);
    const double sine = glm::length(glm::dvec3(relative.x, relative.y, relative.z));
    return static_cast<float>(glm::degrees(2.0 * std::atan2(sine, std::fabs(relative.w))));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return FromGlm(glm::normalize(glm::slerp(ToGlm(a), ToGlm(b), static_cast<double>(t))));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    const double clamped = Mathf::Clamp01(t);
    glm::dquat target = ToGlm(b);
    if (glm::dot(ToGlm(a), target) < 0.0) target = -target;
    const glm::dquat blend = ToGlm(a) * (1.0 - clamped) + target * clamped;
    return Normalize(FromGlm(blend));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) { return FromGlm(ToGlm(a) * ToGlm(b)); }

Vector3 operator*(const Quaternion& rotation, Vector3 v) {
    const glm::dvec3 rotated = ToGlm(rotation) * ToGlm(v);
    return {static_cast<float>(rotated.x), static_cast<float>(rotated.y), static_cast<float>(rotated.z)};
}

}  // namespace engine
