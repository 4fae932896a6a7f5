#include "level/DoorHandler.h"

#include "level/GameHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/FieldCodecs.h"
#include "weapons/WeaponHandler.h"

ENGINE_DEFINE_TYPE(DoorHandler, "DoorHandler") {
    type.Field("Particle", &DoorHandler::Particle).Field("CanvasOBJ", &DoorHandler::CanvasOBJ);
    type.Operation("OpenDoor", &DoorHandler::OpenDoor);
}

void DoorHandler::Start() {
    if (CanvasOBJ) CanvasOBJ->SetActive(false);
}

void DoorHandler::OpenDoor() {
    auto* sound = GetComponent<engine::AudioSource>();
    if (!open_ && sound && !sound->isPlaying()) sound->PlayOneShot(sound->clip, 1);
    open_ = true;
    if (CanvasOBJ) CanvasOBJ->SetActive(true);
}

// Only the player, and only once the objective is done; the hub checks that the level is clear.
void DoorHandler::OnTriggerEnter(engine::Collider& other) {
    GameHandler* level = GameHandler::Instance.get();
    if (!other.gameObject().GetComponent<WeaponHandler>() || !level || !level->TaskCompleted) return;
    level->MissionCompleted();
    if (Particle) Particle->SetActive(false);
    if (CanvasOBJ) CanvasOBJ->SetActive(false);
}
