#pragma once
// A first-person rig on a floor of real geometry, for the player tests: the body (mover and
// movement controller), the yaw transform with the look controller, the pitch transform and the
// camera, with their data assets owned here and handed over by pointer as a scene would.
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/rendering/Camera.h"
#include "player/CameraController.h"
#include "player/CameraInputData.h"
#include "player/FirstPersonController.h"
#include "player/HeadBobData.h"
#include "player/MovementInputData.h"

namespace player::testing {

using engine::Vector2;
using engine::Vector3;

inline constexpr float kEyeHeight = 1.6f;
inline constexpr float kFrame = 1.0f / 30;

class PlayerRig {
public:
    // The top of the floor is at y = 0; the body's feet at `feet`.
    explicit PlayerRig(Vector3 feet = Vector3::zero(), bool withMover = true) {
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
        body = &engine.CreateObject("Body");
        body->transform().SetPosition(feet);
        if (withMover) mover = &body->AddComponent<engine::CharacterController>();
        look = &engine.CreateObject("Look", &body->transform());
        look->SetActive(false);  // the look controller sets up on creation: fields first
        look->transform().SetLocalPosition({0, kEyeHeight, 0});
        pitch = &engine.CreateObject("Pitch", &look->transform());
        engine::GameObject& eye = engine.CreateObject("Camera", &pitch->transform());
        camera = &eye.AddComponent<engine::Camera>();
        view = &look->AddComponent<CameraController>();
        view->camInputData = &cameraInput;
        view->sensitivity = {90, 90};
        view->smoothAmount = {1000, 1000};
        view->lookAngleMinMax = {-60, 60};
        controller = &body->AddComponent<FirstPersonController>();
        controller->movementInputData = &input;
        controller->headBobData = &bob;
        controller->rayObstacleLength = 0.6f;  // past the capsule's radius and skin
        look->SetActive(true);
    }

    engine::BoxCollider& Box(const char* name, Vector3 center, Vector3 size,
                             engine::Quaternion rotation = engine::Quaternion::identity()) {
        engine::GameObject& object = engine.CreateObject(name);
        object.transform().SetPositionAndRotation(center, rotation);
        engine::BoxCollider& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // A ramp rising toward +z at `degrees`, its lower edge on the floor at z = `toeZ`.
    engine::BoxCollider& Ramp(float degrees, float toeZ) {
        const float length = 20, thickness = 1;
        const engine::Quaternion tilt = engine::Quaternion::Euler(-degrees, 0, 0);
        const Vector3 topCenter = Vector3(0, 0, toeZ) + tilt * Vector3(0, 0, length / 2);
        return Box("Ramp", topCenter - tilt * Vector3(0, thickness / 2, 0), {10, thickness, length}, tilt);
    }

    void Stick(float x, float y) {
        input.InputVectorX(x);
        input.InputVectorY(y);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    void Seconds(float seconds) { Frames(int(std::lround(seconds / kFrame))); }

    Vector3 feet() const { return body->transform().position(); }
    float eyeHeight() const { return look->transform().localPosition().y; }
    // Horizontal distance covered over `seconds` from now.
    float Travel(float seconds) {
        const Vector3 from = feet();
        Seconds(seconds);
        const Vector3 moved = feet() - from;
        return std::hypot(moved.x, moved.z);
    }

    engine::Engine engine;
    MovementInputData input;
    CameraInputData cameraInput;
    HeadBobData bob;
    engine::GameObject* body = nullptr;
    engine::GameObject* look = nullptr;
    engine::GameObject* pitch = nullptr;
    engine::CharacterController* mover = nullptr;
    engine::Camera* camera = nullptr;
    CameraController* view = nullptr;
    FirstPersonController* controller = nullptr;
};

}  // namespace player::testing
