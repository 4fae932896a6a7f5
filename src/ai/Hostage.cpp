/*
 * Takes a hostage from waiting to its destination. Each frame Update follows one branch: a free
 * hostage runs, a caged one waits for the enemies to be gone and the player to come near, and any
 * other waits for the level's TaskCompleted. While running, the agent's wish goes through
 * AgentSteering into HostageInput's MoveDirection. Run needs both IsFree and CageFree; on the cage
 * path ReleaseRoutine sets the first and WaitInCage the second.
 */
#include "ai/Hostage.h"

#include <cmath>

#include "ai/AIController.h"
#include "ai/AgentSteering.h"
#include "ai/HostageInput.h"
#include "level/GameHandler.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/rendering/Camera.h"
#include "platform/scene/FieldCodecs.h"
#include "level/PlayerBody.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

ENGINE_DEFINE_TYPE(Hostage, "Hostage") {
    type.Field("IsFree", &Hostage::IsFree)
        .Field("AI", &Hostage::AI)
        .Field("Agent", &Hostage::Agent)
        .Field("GetAnimator", &Hostage::GetAnimator)
        .Field("Target", &Hostage::Target)
        .Field("Cage", &Hostage::Cage)
        .Field("CageAnimator", &Hostage::CageAnimator)
        .Field("Distance", &Hostage::Distance)
        .Field("CageFree", &Hostage::CageFree);
    type.Operation("MoveAI", &Hostage::MoveAI).Operation("StopAI", &Hostage::StopAI).Operation("ReleaseGirl", &Hostage::ReleaseGirl);
}

void Hostage::Start() {
    Agent = GetComponent<engine::NavMeshAgent>();
    GetAnimator = GetComponentInChildren<engine::Animator>();
    AI = GetComponent<HostageInput>();
    GetTransform = PlayerBody::Find();
}

void Hostage::Update() {
    if (IsFree) {
        Run();
    } else if (Cage) {
        WaitInCage();
    } else if (const GameHandler* level = GameHandler::Instance.get(); level && level->TaskCompleted) {
        CageFree = true;
        IsFree = true;
    }
}

// Freed without the release having happened, the hostage stays where it is.
void Hostage::Run() {
    if (!CageFree) return;
    engine::NavMeshAgent* agent = Agent.get();
    const Transform* target = Target.get();
    if (agent && target) agent->SetDestination(target->position());
    // A missing agent or target counts as arrived. A value above kArrival therefore proves that
    // both exist, which is why target is used below without another check.
    const float left = agent && target ? agent->remainingDistance() : 0;
    if (left > kArrival) {
        MoveAI();
        TurnToward(target->position());
        return;
    }
    engine::Animator* animator = GetAnimator.get();
    // StopAI clears the IsRunning flag that MoveAI set, so it runs on the first frame after
    // arrival and is skipped on later ones.
    if (animator && animator->GetBool("IsRunning")) StopAI();
    if (const engine::Camera* camera = engine::Camera::main()) TurnToward(camera->transform().position());
}

void Hostage::WaitInCage() {
    // While an enemy is found nothing below runs, so Distance keeps its last value.
    if (engine::FindObjectOfType<AIController>()) return;
    const Transform* player = GetTransform.get();
    if (!player) return;
    Distance = Vector3::Distance(transform().position(), player->position());
    if (Distance < kReleaseDistance) {
        // CageFree is set right after the call, so coming back here before IsFree is set cannot
        // start a second release and collect the task twice.
        if (!CageFree) ReleaseGirl();
        CageFree = true;
        return;
    }
    if (engine::Animator* animator = GetAnimator.get()) {
        animator->SetBool("IsRunning", false);
        animator->SetBool("IsIdle", true);
    }
}

void Hostage::ReleaseGirl() { StartCoroutine(ReleaseRoutine()); }

engine::Routine Hostage::ReleaseRoutine() {
    if (engine::Animator* cage = CageAnimator.get()) cage->SetBool("IsOpen", true);
    // From the next Update on, this selects Run instead of the cage branch, although Cage itself
    // stays true.
    IsFree = true;
    if (GameHandler* level = GameHandler::Instance.get()) level->TaskCollect();
    co_return;
}

void Hostage::MoveAI() {
    if (engine::Animator* animator = GetAnimator.get()) {
        animator->SetBool("IsRunning", true);
        animator->SetBool("IsIdle", false);
    }
    const Vector3 input = AgentSteering::FollowAgent(transform(), Agent.get());
    if (HostageInput* ai = AI.get()) ai->MoveDirection = input;
}

void Hostage::StopAI() {
    if (engine::Animator* animator = GetAnimator.get()) {
        animator->SetBool("IsRunning", false);
        animator->SetBool("IsIdle", true);
    }
    AgentSteering::HoldAgent(transform(), Agent.get());
    // MoveDirection keeps its value between frames, so without this reset the last running input
    // would still be read after the stop.
    if (HostageInput* input = AI.get()) input->MoveDirection = Vector3::zero();
}

void Hostage::TurnToward(Vector3 point) { AgentSteering::TurnToward(transform(), point); }
