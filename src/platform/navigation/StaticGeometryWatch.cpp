/*
 * Remembers the last geometry key and returns it again while the change count and the bodies'
 * kinematic flags still match.
 */
#include "platform/navigation/StaticGeometryWatch.h"

#include "platform/core/HierarchyChanges.h"
#include "platform/navigation/StaticGeometry.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

uint64_t StaticGeometryWatch::Key(const Engine& engine, bool settled) {
    if (settled && Unchanged()) return key_;
    // A key worked out while unsettled is not reused; the next call walks the colliders again.
    known_ = settled;
    colliderChanges_ = ColliderSetChanges::count();
    key_ = StaticGeometryKey(engine, &bodies_);
    return key_;
}

bool StaticGeometryWatch::Unchanged() const {
    // This comes first because the body pointers below may be followed only while the count is
    // unchanged.
    if (!known_ || colliderChanges_ != ColliderSetChanges::count()) return false;
    for (const auto& [body, kinematic] : bodies_) {
        if (body->isKinematic() != kinematic) return false;
    }
    return true;
}

}  // namespace engine
