#include "level/Locker.h"

#include "level/StackHandler.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/WeaponHandler.h"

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
    if (auto* player = engine::FindObjectOfType<WeaponHandler>()) Target = &player->transform();
    if (Positions.empty()) return;
    const int index = engine().random().Range(0, int(Positions.size()));
    if (engine::Transform* place = Positions[index].get()) {
        transform().SetPositionAndRotation(place->position(), place->rotation());
    }
}

void Locker::LockerReward() { StartCoroutine(Reward()); }

engine::Routine Locker::Reward() {
    if (StackHandler* first = Stack01.get()) first->StartCoroutine(first->SpawnImage());
    co_await engine::WaitForSecondsRealtime{kSecondStackDelay};
    if (StackHandler* second = Stack02.get()) second->StartCoroutine(second->SpawnImage());
}
