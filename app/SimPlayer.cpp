/*
 * Takes a snapshot of the first-person body for one trace line. The constructor looks up two
 * component types by name, and Read finds the first body of that type, then searches its subtree
 * for the view that supplies yaw and pitch. Without a body there is no pose; without a view, yaw
 * falls back to the body and pitch stays 0.
 */
#include "SimPlayer.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/CharacterController.h"

namespace {

// Four decimals, halves away from zero: 1.23456 becomes 12345.6, then 12346, then 1.2346.
double Rounded(double value) { return std::round(value * 1e4) / 1e4; }

// The first component of `type` in the subtree of `root`, itself first.
engine::Component* FindBelow(const engine::Transform& root, const engine::TypeInfo& type) {
    for (const auto& component : root.gameObject().components()) {
        if (component->type().IsA(type)) return component.get();
    }
    // Depth first: a child's whole subtree is searched before its next sibling.
    for (const engine::Transform* child : root.children()) {
        if (engine::Component* found = FindBelow(*child, type)) return found;
    }
    return nullptr;
}

}  // namespace

SimPlayer::SimPlayer()
    : body_(engine::TypeInfo::FindByName("FirstPersonController")),
      view_(engine::TypeInfo::FindByName("CameraController")) {}

std::optional<SimPose> SimPlayer::Read(const engine::Engine& engine) const {
    engine::Component* body = body_ ? engine.FindFirst(*body_) : nullptr;
    if (!body) return std::nullopt;
    const engine::Vector3 pos = body->transform().position();
    SimPose pose;
    pose.pos = {Rounded(pos.x), Rounded(pos.y), Rounded(pos.z)};
    // The view's own transform carries the yaw, its first child the pitch.
    const engine::Component* view = view_ ? FindBelow(body->transform(), *view_) : nullptr;
    const engine::Transform& yawed = view ? view->transform() : body->transform();
    pose.yaw = Rounded(yawed.eulerAngles().y);
    double pitch = 0;
    if (view && view->transform().childCount() > 0) {
        pitch = view->transform().GetChild(0)->localEulerAngles().x;
        // Euler angles past the half turn become negative: 350 is shown as -10, while 180 itself
        // stays.
        if (pitch > 180) pitch -= 360;
    }
    pose.pitch = Rounded(pitch);
    // A body without a CharacterController counts as not grounded.
    const auto* mover = body->GetComponent<engine::CharacterController>();
    pose.grounded = mover && mover->isGrounded();
    return pose;
}
