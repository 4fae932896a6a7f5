/*
 * Turns a collider's description into a Bullet shape and answers sphere and closest-point
 * questions against it. BuildShape records the scaled geometry in the slot, then makes a primitive
 * or copies the mesh's triangles into the slot's own arrays. Both queries first move their input
 * into the shape's frame. Convex kinds are then answered from the recorded geometry, while meshes
 * hand their triangles to a probe that keeps the result.
 */
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"

namespace engine {
namespace {

// Bullet rounds convex shapes by their margin; thin boxes get a thinner one.
constexpr float kConvexMargin = 0.04f;

std::unique_ptr<btCollisionShape> MakeBox(const ShapeGeometry& geometry) {
    const Vector3 h = geometry.halfExtents;
    auto box = std::make_unique<btBoxShape>(ToBullet(h));
    const float thinnest = std::min({h.x, h.y, h.z});
    // The margin is at most a fifth of the thinnest half extent: 0.05 gives 0.01, while anything
    // from 0.2 up gets the full 0.04.
    box->setMargin(std::min(kConvexMargin, thinnest * 0.2f));
    return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ShapeGeometry& geometry) {
    // Bullet's capsule height leaves out the round caps: radius 0.5 and half segment 0.5 give
    // height 1 and a total length of 2.
    const btScalar radius = geometry.radius, height = geometry.halfSegment * 2;
    switch (geometry.axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, height);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, height);
        // The y axis, and also the fallback for any other axis value.
        default:
            return std::make_unique<btCapsuleShape>(radius, height);
    }
}

// Copies the valid triangles, scaled; reports the first bad one.
void CopyMesh(ColliderSlot& slot, const ColliderShape& shape, Vector3 scale) {
    // MakeMesh has checked both pointers for null before this is called.
    const std::vector<Vector3>& vertices = *shape.vertices;
    const std::vector<int>& triangles = *shape.triangles;
    slot.meshVertices.clear();
    slot.meshIndices.clear();
    for (Vector3 vertex : vertices) {
        const Vector3 scaled = Vector3::Scale(vertex, scale);
        // Every vertex is copied, even unused ones, so the indices stay valid without renumbering.
        slot.meshVertices.insert(slot.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    std::string problem;
    auto inRange = [&](int index) { return index >= 0 && size_t(index) < vertices.size(); };
    // Takes whole triples only: with 7 indices it reads those starting at 0 and 3 and leaves the
    // last one out.
    for (size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        const auto begin = triangles.begin() + long(first);
        if (std::all_of(begin, begin + 3, inRange)) {
            slot.meshIndices.insert(slot.meshIndices.end(), begin, begin + 3);
        } else if (problem.empty()) {
            problem = "triangle " + std::to_string(first / 3) + " has an index outside the " +
                      std::to_string(vertices.size()) + " vertices";
        }
    }
    // Leftover indices are reported only when no bad triangle was found, so one build logs at most
    // one error.
    if (problem.empty() && triangles.size() % 3 != 0) problem = "the index count is not a multiple of 3";
    if (!problem.empty()) {
        Debug::LogError("MeshCollider on '" + slot.collider->name() + "': " + problem + "; bad triangles are left out");
    }
}

std::unique_ptr<btCollisionShape> MakeMesh(ColliderSlot& slot, const ColliderShape& shape, Vector3 scale) {
    // Left null when there is nothing to collide with; both queries use that to recognise an empty
    // mesh.
    slot.meshArrays.reset();
    if (!shape.vertices || !shape.triangles) return std::make_unique<btEmptyShape>();
    CopyMesh(slot, shape, scale);
    if (slot.meshIndices.empty()) return std::make_unique<btEmptyShape>();
    // Bullet keeps pointers into the slot's vectors instead of copying them, so they must not
    // change or go away while the shape is in use.
    slot.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
        int(slot.meshIndices.size() / 3), slot.meshIndices.data(), int(3 * sizeof(int)),
        int(slot.meshVertices.size() / 3), slot.meshVertices.data(), int(3 * sizeof(btScalar)));
    auto mesh = std::make_unique<btBvhTriangleMeshShape>(slot.meshArrays.get(), true);
    mesh->setMargin(0);
    return mesh;
}

// Finds whether any triangle of a mesh comes within the radius of a point (mesh frame).
struct SphereTriangleProbe : btTriangleCallback {
    Vector3 center;
    float radiusSquared = 0;
    bool touched = false;
    void processTriangle(btVector3* triangle, int, int) override {
        // Bullet offers no way to stop the walk early, so the remaining triangles are just
        // skipped.
        if (touched) return;
        const Vector3 closest =
            ClosestPointOnTriangle(center, ToEngine(triangle[0]), ToEngine(triangle[1]), ToEngine(triangle[2]));
        // Squares are compared to avoid a root, and an exact touch counts: radius 2 at distance 2
        // gives 4 <= 4.
        touched = (closest - center).sqrMagnitude() <= radiusSquared;
    }
};

struct ClosestTriangleProbe : btTriangleCallback {
    Vector3 point;
    Vector3 best;
    // Starts so large that the first triangle replaces it; on a tie the earlier triangle is kept.
    float bestSquared = SIMD_INFINITY;
    void processTriangle(btVector3* triangle, int, int) override {
        const Vector3 closest =
            ClosestPointOnTriangle(point, ToEngine(triangle[0]), ToEngine(triangle[1]), ToEngine(triangle[2]));
        const float squared = (closest - point).sqrMagnitude();
        if (squared < bestSquared) {
            bestSquared = squared;
            best = closest;
        }
    }
};

}  // namespace

void BuildShape(ColliderSlot& slot, Vector3 lossyScale) {
    const ColliderShape shape = slot.collider->shape();
    slot.geometry = ShapeGeometry::From(shape, lossyScale);
    // PlaceSlot compares this with the transform's scale to learn that the shape must be built
    // again.
    slot.builtScale = lossyScale;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            slot.shape = MakeBox(slot.geometry);
            break;
        case ColliderShape::Kind::Sphere:
            slot.shape = std::make_unique<btSphereShape>(slot.geometry.radius);
            break;
        case ColliderShape::Kind::Capsule:
            slot.shape = MakeCapsule(slot.geometry);
            break;
        case ColliderShape::Kind::Mesh:
            slot.shape = MakeMesh(slot, shape, lossyScale);
            break;
    }
    // A compound child has no collision object of its own, so the shape itself carries the link
    // back to its slot.
    slot.shape->setUserPointer(&slot);
}

bool SlotTouchesSphere(const ColliderSlot& slot, const btVector3& center, float radius) {
    const btTransform pose = SlotWorldPose(slot);
    const btVector3 local = pose.invXform(center);
    if (slot.geometry.kind != ColliderShape::Kind::Mesh) {
        return ConvexTouchesSphere(slot.geometry, ToEngine(local), radius);
    }
    // A mesh is a surface without an inside, so a plain point never touches it.
    if (!slot.meshArrays || radius <= 0) return false;
    SphereTriangleProbe probe;
    probe.center = ToEngine(local);
    probe.radiusSquared = radius * radius;
    // The box around the sphere only narrows down the triangles; the probe makes the exact test.
    // Centre x 5 with radius 1 looks from 4 to 6.
    const btVector3 reach(radius, radius, radius);
    static_cast<const btConcaveShape&>(*slot.shape).processAllTriangles(&probe, local - reach, local + reach);
    return probe.touched;
}

Vector3 SlotClosestPoint(const ColliderSlot& slot, Vector3 point) {
    const btTransform pose = SlotWorldPose(slot);
    const btVector3 local = pose.invXform(ToBullet(point));
    if (slot.geometry.kind != ColliderShape::Kind::Mesh) {
        return ToEngine(pose * ToBullet(ClosestPointOnConvex(slot.geometry, ToEngine(local))));
    }
    // With no triangles to measure against, the shape's own origin is the answer.
    if (!slot.meshArrays) return ToEngine(pose.getOrigin());
    ClosestTriangleProbe probe;
    probe.point = ToEngine(local);
    btVector3 low, high;
    // The mesh's full bounds are searched so that no triangle is missed however far the point
    // lies, which makes the cost grow with the triangle count.
    slot.shape->getAabb(btTransform::getIdentity(), low, high);
    static_cast<const btConcaveShape&>(*slot.shape).processAllTriangles(&probe, low, high);
    return ToEngine(pose * ToBullet(probe.best));
}

}  // namespace engine
