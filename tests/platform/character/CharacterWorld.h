#pragma once
// A small level of boxes for character tests: floor, ramps, steps and walls, with a mover
// standing on it.
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace engine::testing {

class CharacterWorld {
public:
    // The top of the floor is at y = 0.
    CharacterWorld() { Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    BoxCollider& Box(const char* name, Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity()) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPositionAndRotation(center, rotation);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // A ramp rising toward +z at `degrees`, its lower edge on the floor at z = `toeZ`.
    BoxCollider& Ramp(float degrees, float toeZ) {
        const float length = 20, thickness = 1;
        const Quaternion tilt = Quaternion::Euler(-degrees, 0, 0);
        const Vector3 topCenter = Vector3(0, 0, toeZ) + tilt * Vector3(0, 0, length / 2);
        return Box("Ramp", topCenter - tilt * Vector3(0, thickness / 2, 0), {10, thickness, length}, tilt);
    }

    // A block `height` tall whose near face is at z = `faceZ`.
    BoxCollider& Step(float height, float faceZ) { return Box("Step", {0, height / 2, faceZ + 5}, {10, height, 10}); }

    // A mover whose feet (the bottom of its skin) are at the object's origin, as a body sets it up.
    CharacterController& Mover(Vector3 feet) {
        GameObject& object = engine.CreateObject("Mover");
        object.transform().SetPosition(feet);
        CharacterController& mover = object.AddComponent<CharacterController>();
        mover.SetCenter({0, mover.height() / 2 + mover.skinWidth(), 0});
        return mover;
    }

    // Walks at `velocity` (horizontal) for `seconds` in 0.02 s moves, pressed to the ground
    // while grounded and falling under gravity otherwise. Collects every move's flags.
    CollisionFlags Walk(CharacterController& mover, Vector3 velocity, float seconds, float* highest = nullptr) {
        const float dt = 0.02f;
        float fall = 0;
        CollisionFlags seen = CollisionFlags::None;
        for (int i = 0; i < int(std::lround(seconds / dt)); ++i) {
            fall = mover.isGrounded() ? 1.0f : fall + 9.81f * dt;
            seen |= mover.Move(Vector3(velocity.x, -fall, velocity.z) * dt);
            if (highest) *highest = std::fmax(*highest, mover.transform().position().y);
        }
        return seen;
    }

    Engine engine;
};

}  // namespace engine::testing
