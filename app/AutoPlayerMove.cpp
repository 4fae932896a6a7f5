// Walking the nav mesh, and turning the view the way a player drags the look pad.
#include <cmath>

#include "AutoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshServer.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// How far the view turns for a pixel dragged on the look pad, as a player gets the feel of it,
// and how much of a turn still to come the view takes up each frame.
constexpr float kYawPerPixel = 0.3f;
constexpr float kPitchPerPixel = 0.2f;
constexpr float kTakenUpPerFrame = 0.4f;
constexpr float kLongestDrag = 90;  // pixels a frame
constexpr float kCornerReached = 0.5f;
constexpr double kStuckAfter = 1.5;  // real seconds without getting anywhere
constexpr double kUnstickFor = 0.6;
constexpr float kProgress = 0.3f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

float HorizontalDistance(Vector3 a, Vector3 b) { return Flat(b - a).magnitude(); }

}  // namespace

bool AutoPlayer::WalkTo(const AutoPlaySight& sight, Vector3 goal, float near) {
    const engine::NavMeshPath path = engine_.Service<engine::NavMeshServer>().navMesh().CalculatePath(sight.feet, goal);
    Vector3 next = goal;
    float left = HorizontalDistance(sight.feet, goal);
    if (path.status != engine::NavMeshPathStatus::Invalid && path.corners.size() >= 2) {
        left = path.length();
        next = path.corners.back();
        for (size_t i = 1; i < path.corners.size(); ++i) {
            if (HorizontalDistance(sight.feet, path.corners[i]) > kCornerReached) {
                next = path.corners[i];
                break;
            }
        }
    }
    if (left <= near) return false;
    const Vector3 way = Flat(next - sight.feet);
    // Slows for the last stretch so as not to walk past.
    const float pace = engine::Mathf::Clamp(left * 0.8f, 0.3f, 1.0f);
    Move(sight, way.normalized() * pace, YawTowards(sight.feet, next));
    WatchForStuck(sight);
    return true;
}

void AutoPlayer::WatchForStuck(const AutoPlaySight& sight) {
    if (HorizontalDistance(stuckFrom_, sight.feet) > kProgress) {
        stuckFrom_ = sight.feet;
        stuckSince_ = now_;
    } else if (now_ - stuckSince_ > kStuckAfter) {
        unstickUntil_ = now_ + kUnstickFor;
        stuckSince_ = now_;
        dodgeSide_ = -dodgeSide_;
    }
}

void AutoPlayer::Move(const AutoPlaySight& sight, Vector3 direction, float faceYaw) {
    if (now_ < unstickUntil_) {
        // Sideways and back a little, off whatever holds the body.
        const float yaw = (faceYaw + 110.0f * float(dodgeSide_)) * engine::Mathf::Deg2Rad;
        direction = Vector3{std::sin(yaw), 0, std::cos(yaw)};
    }
    if (sight.rig == AutoPlaySight::Rig::AutoAim) {
        // The stick steers the body: across turns it, up walks it ahead.
        const float turn = TurnBetween(sight.yaw, YawTowards(Vector3::zero(), direction));
        const float ahead = std::abs(turn) < 35 ? direction.magnitude() : 0.15f;
        hand_.Stick({engine::Mathf::Clamp(turn * engine::Mathf::Deg2Rad * 0.5f, -1.0f, 1.0f), ahead});
        return;
    }
    Turn(sight, faceYaw, 0);
    // The stick moves the body relative to where it faces (it turns after the view).
    const float across = (YawTowards(Vector3::zero(), direction) - sight.bodyYaw) * engine::Mathf::Deg2Rad;
    const float length = direction.magnitude();
    hand_.Stick({std::sin(across) * length, std::cos(across) * length});
}

void AutoPlayer::Turn(const AutoPlaySight& sight, float yaw, float pitch) {
    if (sight.rig != AutoPlaySight::Rig::FirstPerson) return;
    pendingYaw_ *= 1 - kTakenUpPerFrame;
    pendingPitch_ *= 1 - kTakenUpPerFrame;
    const float yawLeft = TurnBetween(sight.yaw, yaw) - pendingYaw_;
    const float pitchLeft = pitch - sight.pitch - pendingPitch_;
    Vector2 drag{yawLeft / kYawPerPixel, -pitchLeft / kPitchPerPixel};
    drag = Vector2::ClampMagnitude(drag, kLongestDrag);
    if (drag.magnitude() < 0.5f) drag = Vector2::zero();
    if (!hand_.Look(drag)) return;
    pendingYaw_ += drag.x * kYawPerPixel;
    pendingPitch_ -= drag.y * kPitchPerPixel;
}
