#pragma once
// Platform-internal: the Bullet side of the physics world, for engine code that talks to Bullet
// directly (the character mover). Game code never includes this header.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderControl.h"
#include "platform/physics/LayerMask.h"

namespace engine {

class Collider;
class PhysicsWorld;

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 ToEngine(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion ToEngine(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

// The world every collider and body lives in. Objects the platform adds itself are skipped by
// the engine's queries and contact messages unless they belong to a Collider.
btCollisionWorld& CollisionWorldOf(PhysicsWorld& world);

// The collider a Bullet object stands for. A body's object has a compound shape of its solid
// colliders; `childIndex` picks one (queries and contacts report it: LocalShapeInfo's
// m_triangleIndex, btManifoldPoint's m_index0/m_index1). Null for objects the world does not own.
Collider* ColliderOf(const btCollisionObject* object, int childIndex = -1);
Collider* ColliderOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info);
// The collider a Bullet object stands for when it stands for one collider alone; null for a
// body's object (which of its colliders is met shows only in a query's result) and foreign ones.
Collider* SoleColliderOf(const btCollisionObject* object);
// The Bullet object that carries the collider (its body's, for a body's solid collider);
// null while the collider is out of the world.
btCollisionObject* CollisionObjectOf(const Collider& collider);

// What btCollisionWorld::convexSweepTest does, with the same hits in the same order, for less when
// the sweep is short (a step's move, a ground probe; longer ones go to Bullet's own): the
// broadphase is asked once for what overlaps a box around the whole sweep (the shape's boxes at
// both ends, or for a turning shape its bounding sphere about the straight path of its origin: the
// shape at every pose in between) instead of walking it with a ray, and each candidate the
// callback wants is swept against exactly.
void ConvexSweep(btCollisionWorld& world, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                 btCollisionWorld::ConvexResultCallback& callback);
// ConvexSweep in two halves. The first lists the candidates of a short sweep (what the callback
// wants of what overlaps the box around it, in the broadphase's order); it is false for a long
// one, which is left to btCollisionWorld::convexSweepTest. The second sweeps against them in turn.
bool ShortSweepCandidates(btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                          const btTransform& to, btCollisionWorld::ConvexResultCallback& callback,
                          std::vector<btCollisionObject*>& found);
void SweepCandidates(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                     const std::vector<btCollisionObject*>& found, btCollisionWorld::ConvexResultCallback& callback);
// What btCollisionWorld::rayTest does, with the same hits in the same order; a ray asked again
// against a box, sphere or capsule is answered from the cast memory (ConvexCastMemory).
void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

}  // namespace engine
