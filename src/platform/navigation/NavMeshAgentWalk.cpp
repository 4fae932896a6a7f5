// An agent's frame: steer for the next corner, speed up or brake, move along the mesh, turn.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavMeshAgentMotion.h"

namespace engine {
namespace {

// Closer than this to where it should stop, it has arrived: braking approaches that point
// ever more slowly.
constexpr float kArrivalTolerance = 1e-3f;

Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

void NavMeshAgent::Step(float deltaTime) {
    Motion& m = Synced();
    if (!m.placed) {
        m.velocity = m.desiredVelocity = Vector3::zero();
        return;
    }
    float distanceToStop = 0;
    m.desiredVelocity = ComputeDesiredVelocity(distanceToStop);
    if (m.hasPath && !isStopped && distanceToStop <= kArrivalTolerance) {
        m.velocity = Vector3::zero();  // arrived: braking has already brought it nearly to rest
    } else {
        m.velocity = Vector3::MoveTowards(m.velocity, m.desiredVelocity, acceleration * deltaTime);
    }
    Vector3 step = m.velocity * deltaTime;
    // Never past the point where it should stop.
    if (m.hasPath) step = Vector3::ClampMagnitude(step, distanceToStop);
    if (step != Vector3::zero()) MoveOnMesh(m.position + step);
    if (updatePosition_) WriteObjectPosition();
    if (updateRotation) Turn(deltaTime);
}

Vector3 NavMeshAgent::ComputeDesiredVelocity(float& distanceToStop) {
    Motion& m = *motion_;
    distanceToStop = 0;
    if (!m.hasPath) return Vector3::zero();
    distanceToStop = std::fmax(0.0f, remainingDistance() - stoppingDistance);
    if (isStopped || distanceToStop <= kArrivalTolerance) return Vector3::zero();
    const float* corners = nullptr;
    const int count = m.NextCorners(corners);
    if (count == 0) return Vector3::zero();
    Vector3 direction = Horizontal(FromDetour(corners) - m.position).normalized();
    if (direction == Vector3::zero() && count > 1)
        direction = Horizontal(FromDetour(corners + 3) - m.position).normalized();
    // The fastest speed from which it can still halt in the distance left.
    const float brakingSpeed = std::sqrt(2 * acceleration * distanceToStop);
    return direction * std::fmin(speed, brakingSpeed);
}

void NavMeshAgent::Turn(float deltaTime) {
    const Vector3 heading = Horizontal(motion_->velocity);
    if (heading.sqrMagnitude() < 1e-8f) return;
    Transform& placement = transform();
    placement.SetRotation(
        Quaternion::RotateTowards(placement.rotation(), Quaternion::LookRotation(heading), angularSpeed * deltaTime));
}

}  // namespace engine
