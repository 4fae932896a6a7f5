/*
 * Turns collider shapes and their scale into plain sizes, and finds closest points and sphere
 * overlaps on them. Points are given in the shape's own space, centred on the origin and
 * unrotated, with the scale already in the sizes. Box, sphere and capsule count as solid, so a
 * point inside is its own closest point. Meshes get no sizes here; triangles have a function of
 * their own.
 */
#include "platform/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

ShapeGeometry ShapeGeometry::From(const ColliderShape& shape, Vector3 scale) {
    // A mirrored axis, with negative scale, gives the same size as its positive counterpart.
    const Vector3 magnitude{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    ShapeGeometry geometry;
    geometry.kind = shape.kind;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            geometry.halfExtents = Vector3::Scale(shape.size, magnitude) * 0.5f;
            // Negative sizes collapse to zero, since std::clamp in ClosestPointOnConvex needs -h
            // to be no greater than h.
            geometry.halfExtents = Vector3::Max(geometry.halfExtents, Vector3::zero());
            break;
        case ColliderShape::Kind::Sphere:
            // The largest axis wins, so the shape stays a sphere: radius 0.5 at scale (1, 3, 2)
            // becomes 1.5.
            geometry.radius = std::max(0.0f, shape.radius) * std::max({magnitude.x, magnitude.y, magnitude.z});
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float along = magnitude[axis];
            // The remainder picks the other two axes: for axis 1 they are 2 and 0.
            const float across = MaxAbs(magnitude[(axis + 1) % 3], magnitude[(axis + 2) % 3]);
            geometry.axis = axis;
            geometry.radius = std::max(0.0f, shape.radius) * across;
            // Height includes both round caps. Height 2 and radius 0.5 at scale 1 leave a half
            // segment of 0.5; height 1 and radius 1 leave 0, a sphere.
            geometry.halfSegment = std::max(0.0f, shape.height * along * 0.5f - geometry.radius);
            break;
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return geometry;
}

Vector3 ClosestPointOnConvex(const ShapeGeometry& shape, Vector3 point) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 h = shape.halfExtents;
            return {std::clamp(point.x, -h.x, h.x), std::clamp(point.y, -h.y, h.y), std::clamp(point.z, -h.z, h.z)};
        }
        case ColliderShape::Kind::Sphere: {
            const float distance = point.magnitude();
            // Also keeps the division below from meeting a zero distance, as the radius is never
            // negative.
            if (distance <= shape.radius) return point;
            return point * (shape.radius / distance);
        }
        case ColliderShape::Kind::Capsule: {
            Vector3 axisPoint;
            // Nearest point on the inner segment; from there the capsule is handled as a sphere.
            axisPoint[shape.axis] = std::clamp(point[shape.axis], -shape.halfSegment, shape.halfSegment);
            const Vector3 offset = point - axisPoint;
            const float distance = offset.magnitude();
            if (distance <= shape.radius) return point;
            return axisPoint + offset * (shape.radius / distance);
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return point;
}

bool ConvexTouchesSphere(const ShapeGeometry& shape, Vector3 center, float radius) {
    // For a mesh the closest point is the query point itself, which would always read as touching.
    if (shape.kind == ColliderShape::Kind::Mesh) return false;
    // Comparing squares avoids a root, and exact contact counts as touching.
    return (ClosestPointOnConvex(shape, center) - center).sqrMagnitude() <= radius * radius;
}

// Ericson, Real-Time Collision Detection, 5.1.5.
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // The corners and edges are ruled out one by one, and what is left lies over the face. The dot
    // products are shared between these tests.
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // The quotient is the fraction along ab. With a at x = 0, b at 4 and p over x = 1, d1 is 4 and
    // d3 is -12, so 4 / 16 gives a quarter of the edge.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = va + vb + vc;
    if (denominator == 0) return a;  // a degenerate triangle
    // Weights of b and c; the weight of a is what remains to 1.
    const float v = vb / denominator, w = vc / denominator;
    return a + ab * v + ac * w;
}

}  // namespace engine
