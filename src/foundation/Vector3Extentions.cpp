/*
 * Measures a signed distance from a box face to a point, choosing the face by comparing the
 * direction with the six unit axes.
 */
#include "foundation/Vector3Extentions.h"

namespace ORVANE::Utilities::Extentions {

using engine::Vector3;

Vector3 Vector3Extentions::FindOffset(Vector3 original, Vector3 hitPoint, const engine::Bounds& bound) {
    const Vector3 max = bound.max();
    const Vector3 min = bound.min();
    // With max.x at 3, a hit at 3.5 gives 0.5. For left the sign turns: min.x at -3 and a hit at
    // -3.5 give -0.5.
    if (original == Vector3::right()) return {hitPoint.x - max.x, 0, 0};
    if (original == Vector3::left()) return {hitPoint.x - min.x, 0, 0};
    if (original == Vector3::up()) return {0, hitPoint.y - max.y, 0};
    if (original == Vector3::down()) return {0, hitPoint.y - min.y, 0};
    if (original == Vector3::forward()) return {0, 0, hitPoint.z - max.z};
    if (original == Vector3::back()) return {0, 0, hitPoint.z - min.z};
    return Vector3::zero();
}

}  // namespace ORVANE::Utilities::Extentions
