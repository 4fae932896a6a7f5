/*
 * Selects the colliders a nav mesh is baked from: StaticGeometryKey hashes their ids into one
 * comparable number, and GatherStaticGeometry adds their shapes to the bake's input. The two apply
 * the same conditions in separate code, and these must stay alike, or a change in the baked set
 * could leave the key as it was.
 */
#include "platform/navigation/StaticGeometry.h"

#include <stdexcept>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// A collider with no body, or on a kinematic one, counts as static.
bool MovesWithDynamicBody(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body && !body->isKinematic();
}

bool IsStaticSolid(const Collider& collider) {
    return collider.enabled() && !collider.isTrigger() && !MovesWithDynamicBody(collider);
}

// FNV-1a over the ids, in lookup order.
void Mix(uint64_t& hash, uint64_t value) {
    // Bytes go in from the lowest up, so the result does not depend on the machine's byte order.
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xff;
        hash *= 0x100000001b3ull;
    }
}

}  // namespace

uint64_t StaticGeometryKey(const Engine& engine, std::vector<std::pair<const Rigidbody*, bool>>* bodies) {
    uint64_t hash = 0xcbf29ce484222325ull;
    uint64_t count = 0;
    // Asked twice a frame: the lookups' results go to one list kept for the purpose.
    thread_local std::vector<Component*> found;
    if (bodies) bodies->clear();
    auto mixAll = [&](const TypeInfo& type) {
        found.clear();
        engine.FindAll(type, found);
        for (const Component* component : found) {
            const auto& collider = static_cast<const Collider&>(*component);
            if (!collider.enabled() || collider.isTrigger()) continue;
            const Rigidbody* body = collider.attachedRigidbody();
            // Listed before dynamic bodies are skipped, so the caller can notice one turning
            // kinematic and bringing its colliders into the set. A body with several solid
            // colliders appears once for each.
            if (body && bodies) bodies->emplace_back(body, body->isKinematic());
            if (body && !body->isKinematic()) continue;
            // The index fills the high half and the revision the low: index 3, revision 2 mixes in
            // 0x300000002.
            Mix(hash, (uint64_t(collider.id().index) << 32) | collider.id().revision);
            ++count;
        }
    };
    mixAll(BoxCollider::StaticType());
    mixAll(MeshCollider::StaticType());
    Mix(hash, count);
    return hash;
}

void GatherStaticGeometry(const Engine& engine, NavMeshGeometry& geometry) {
    for (const BoxCollider* box : engine.FindObjectsOfType<BoxCollider>()) {
        if (IsStaticSolid(*box)) geometry.AddBox(box->center(), box->size(), box->transform());
    }
    for (const MeshCollider* mesh : engine.FindObjectsOfType<MeshCollider>()) {
        if (!IsStaticSolid(*mesh)) continue;
        // Caught for each collider, so one bad mesh does not stop the others from being gathered.
        try {
            geometry.AddMesh(mesh->vertices(), mesh->triangles(), mesh->transform());
        } catch (const std::invalid_argument& error) {
            Debug::LogError("nav mesh: mesh collider on '" + mesh->gameObject().name() + "' left out: " + error.what());
        }
    }
}

}  // namespace engine
