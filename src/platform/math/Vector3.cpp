/*
 * Holds the out-of-line vector operations: checked indexing, lengths, projections and angles,
 * built on the header's inline arithmetic. Those that divide by a length test it first and return
 * a fallback, so a zero vector gives no NaN.
 */
#include "platform/math/Vector3.h"

#include "platform/math/Mathf.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
constexpr float kNormalizeThreshold = 1e-5f;
}

float& Vector3::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    if (index == 2) return z;
    throw std::out_of_range(fmt::format("Vector3 index {} is outside 0..2", index));
}

float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > kNormalizeThreshold ? *this / length : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = delta.magnitude();
    // Returning target itself makes arrival hold under exact ==, and the zero test keeps the
    // division below from 0/0. A negative step skips the arrival test and moves away: from x 0
    // toward 10 by -2 gives -2.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float normalLengthSquared = onNormal.sqrMagnitude();
    if (normalLengthSquared == 0.0f) return zero();
    // Dividing by the squared length lets the normal have any length: (3, 4, 0) onto (0, 2, 0) is
    // 8 / 4 = 2 times the normal, (0, 4, 0).
    return onNormal * (Dot(v, onNormal) / normalLengthSquared);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    const float normalLengthSquared = planeNormal.sqrMagnitude();
    if (normalLengthSquared == 0.0f) return v;
    return v - planeNormal * (Dot(v, planeNormal) / normalLengthSquared);
}

// atan2 of the cross and dot products stays exact for parallel vectors, where acos does not.
float Vector3::Angle(Vector3 from, Vector3 to) {
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // A zero dot product, as for parallel or opposite vectors, keeps the angle positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

}  // namespace engine
