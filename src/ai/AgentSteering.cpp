/*
 * Turns a navigation agent's desired velocity into mover input, and switches the body's position
 * and rotation between the agent and other control. FollowAgent and HoldAgent set the same two
 * agent switches in opposite ways.
 */
#include "ai/AgentSteering.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavMeshAgent.h"

using engine::Quaternion;
using engine::Vector3;

Vector3 AgentSteering::FollowAgent(engine::Transform& body, engine::NavMeshAgent* agent) {
    Vector3 wanted;
    if (agent) {
        agent->SetUpdatePosition(true);
        agent->updateRotation = true;
        wanted = agent->desiredVelocity();
    }
    wanted.y = 0;
    if (wanted.magnitude() > 1) wanted = wanted.normalized();
    const Vector3 local = body.InverseTransformDirection(wanted);
    // A wish straight to the body's right, local (1, 0, 0), gives an angle of about 1.57 and no
    // forward amount; a zero wish gives zero for both.
    return {std::atan2(local.x, local.z), 0, local.z};
}

void AgentSteering::HoldAgent(engine::Transform& body, engine::NavMeshAgent* agent) {
    if (!agent) return;
    agent->SetNextPosition(body.position());
    agent->SetUpdatePosition(false);
    agent->updateRotation = false;
}

void AgentSteering::TurnToward(engine::Transform& body, Vector3 point) {
    Vector3 across = point - body.position();
    across.y = 0;
    if (across.magnitude() < kNoHeading) return;
    Vector3 direction = (point - body.position()).normalized();
    direction.y = 0;
    const Quaternion look = Quaternion::LookRotation(direction);
    // A frame of 1/60 s gives a factor of 0.25, a quarter of the remaining turn, so turning slows
    // as the heading is neared.
    body.SetRotation(Quaternion::Slerp(body.rotation(), look, engine::Time::unscaledDeltaTime() * kTurnRate));
}
