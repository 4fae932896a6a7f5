/*
 * Places the bonus locker, opens it once the player has touched it, and pays out its two stacks.
 * Awake picks the place; the trigger sets IsDetect, and Update turns that flag into the animator's
 * state and the task panel's offer on each frame while the task is pending. LockerReward is called
 * from outside and runs apart from Update.
 */
#include "level/Locker.h"

#include "level/GameHandler.h"
#include "level/StackHandler.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/FieldCodecs.h"
#include "level/PlayerBody.h"

ENGINE_DEFINE_TYPE(Locker, "Locker") {
    type.Field("Target", &Locker::Target)
        .Field("Positions", &Locker::Positions)
        .Field("Distance", &Locker::Distance)
        .Field("IsDetect", &Locker::IsDetect)
        .Field("Stack01", &Locker::Stack01)
        .Field("Stack02", &Locker::Stack02);
    type.Operation("LockerReward", &Locker::LockerReward);
}

// The place is chosen at level load, while the locker is still shown.
void Locker::Awake() {
    Target = PlayerBody::Find();
    // With no places listed there is nothing to index, and the locker stays where the scene put
    // it. An empty reference in the list has the same result.
    if (Positions.empty()) return;
    const int index = engine().random().Range(0, int(Positions.size()));
    if (engine::Transform* place = Positions[index].get()) {
        transform().SetPositionAndRotation(place->position(), place->rotation());
    }
}

void Locker::Update() {
    GameHandler* level = GameHandler::Instance.get();
    if (!level || !level->KeyCollected || level->TaskCompleted) return;
    if (engine::Transform* player = Target.get())
        Distance = engine::Vector3::Distance(transform().position(), player->position());
    auto* animator = GetComponent<engine::Animator>();
    if (IsDetect) {
        level->ReachToTask(true);
        // The parameter is written only when it differs, while the panel's offer is repeated each
        // frame.
        if (animator && !animator->GetBool(kOpenParameter)) animator->SetBool(kOpenParameter, true);
    } else {
        if (animator && animator->GetBool(kOpenParameter)) animator->SetBool(kOpenParameter, false);
        level->ReachToTask(false);
    }
}

// Once reached the locker stays open: leaving its trigger changes nothing.
void Locker::OnTriggerEnter(engine::Collider& other) {
    if (PlayerBody::Is(other.gameObject())) IsDetect = true;
}

void Locker::LockerReward() { StartCoroutine(Reward()); }

engine::Routine Locker::Reward() {
    // Each release runs on its own stack. Both include the stack's own 0.25 s delay, so the icons
    // come about 0.25 s and 0.35 s after the reward starts.
    if (StackHandler* first = Stack01.get()) first->StartCoroutine(first->SpawnImage());
    co_await engine::WaitForSecondsRealtime{kSecondStackDelay};
    if (StackHandler* second = Stack02.get()) second->StartCoroutine(second->SpawnImage());
}
