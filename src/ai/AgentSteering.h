#pragma once
#include "platform/math/Vector3.h"

namespace engine {
class NavMeshAgent;
class Transform;
}

// How an enemy or a hostage follows its path-finding agent through its mover's scripted input,
// and how it turns to face a point. Both characters steer the same way.
class AgentSteering {
public:
    static constexpr float kTurnRate = 15;       // turning factor per real second
    static constexpr float kNoHeading = 0.01f;   // horizontal units: a point closer gives no way to face

    // Hands the body to the agent and returns the input that follows its wish: the horizontal input
    // carries the turning angle in radians, the vertical input the forward amount. With no agent, or
    // no path (a destination off the mesh), the input is zero and the body stands.
    static engine::Vector3 FollowAgent(engine::Transform& body, engine::NavMeshAgent* agent);
    // Takes the body back from the agent where it stands.
    static void HoldAgent(engine::Transform& body, engine::NavMeshAgent* agent);
    // The direction is flattened without being normalised again; turning runs in real time, so it
    // keeps full speed in slow motion. A point straight above or below keeps the heading it has.
    static void TurnToward(engine::Transform& body, engine::Vector3 point);
};
