#pragma once
// Platform-internal: exact point and sphere tests on the built shapes, in the shape's own frame
// (origin at the collider's centre, axes along its object's, scale applied).
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace engine {

struct ShapeGeometry {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 halfExtents;    // box
    float radius = 0;       // sphere, capsule
    float halfSegment = 0;  // capsule: half the distance between the cap centres
    int axis = 1;           // capsule

    // From a collider's description and its object's scale.
    static ShapeGeometry From(const ColliderShape& shape, Vector3 lossyScale);
};

// The closest point of a box, sphere or capsule to `point`; the point itself when inside.
Vector3 ClosestPointOnConvex(const ShapeGeometry& shape, Vector3 point);
// Whether a sphere touches or lies inside a box, sphere or capsule (radius 0: a point inside).
bool ConvexTouchesSphere(const ShapeGeometry& shape, Vector3 center, float radius);
Vector3 ClosestPointOnTriangle(Vector3 point, Vector3 a, Vector3 b, Vector3 c);

}  // namespace engine
