#pragma once
// Small levels for navigation tests: floors, walls and crates as static box colliders.
#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"

namespace engine::testing {

inline GameObject& AddBlock(Engine& engine, const char* name, Vector3 center, Vector3 size, Transform* parent = nullptr,
                            Quaternion rotation = Quaternion::identity()) {
    GameObject& object = engine.CreateObject(name, parent);
    object.transform().SetPosition(center);
    object.transform().SetRotation(rotation);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}

// A 20 x 20 floor with its top at y = 0.
inline GameObject& AddFloor(Engine& engine, Transform* parent = nullptr, Vector3 center = {0, -0.1f, 0}) {
    return AddBlock(engine, "Floor", center, {20, 0.2f, 20}, parent);
}

// A wall across x = 0 from z = -3 to z = 10, so that the way from (-5, 0, 0) to (5, 0, 0)
// goes round its end at z = -3.
inline GameObject& AddWall(Engine& engine, Transform* parent = nullptr) {
    return AddBlock(engine, "Wall", {0, 1.5f, 3.5f}, {0.4f, 3, 13}, parent);
}

}  // namespace engine::testing
