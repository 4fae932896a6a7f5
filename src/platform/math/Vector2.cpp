/*
 * Holds the Vector2 operations that need square roots, trigonometry or exceptions, leaving the
 * simple arithmetic inline in the header. Lengths come from magnitude(), and normalized() guards
 * its division with a threshold that ClampMagnitude inherits.
 */
#include "platform/math/Vector2.h"

#include "platform/math/Mathf.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
constexpr float kNormalizeThreshold = 1e-5f;
}

float& Vector2::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range(fmt::format("Vector2 index {} is outside 0..1", index));
}

// The cast lets both overloads share one range check; the element is only read, so const objects
// stay unmodified.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    return length > kNormalizeThreshold ? *this / length : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float distance = delta.magnitude();
    // The zero test prevents dividing by zero below. A negative step skips the arrival test and
    // moves away: from (0, 0) with target (3, 4), -5 gives (-3, -4).
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

// atan2 of the cross and dot products stays exact for parallel vectors, where acos does not.
float Vector2::Angle(Vector2 from, Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    return std::fabs(std::atan2(cross, Dot(from, to))) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    // Exactly opposite vectors have cross product 0 and so give +180, not -180.
    return cross < 0.0f ? -Angle(from, to) : Angle(from, to);
}

}  // namespace engine
