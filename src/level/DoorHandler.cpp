/*
 * Uses the animator's enabled flag as the door's only open state: OpenDoor sets it and isOpen
 * reads it. The sign is hidden at start, shown on opening and hidden again when the player
 * finishes the level, together with the particle effect.
 */
#include "level/DoorHandler.h"

#include "level/GameHandler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/FieldCodecs.h"
#include "level/PlayerBody.h"

ENGINE_DEFINE_TYPE(DoorHandler, "DoorHandler") {
    type.Field("m_Animator", &DoorHandler::m_Animator)
        .Field("Particle", &DoorHandler::Particle)
        .Field("CanvasOBJ", &DoorHandler::CanvasOBJ);
    type.Operation("OpenDoor", &DoorHandler::OpenDoor);
}

void DoorHandler::Start() {
    if (CanvasOBJ) CanvasOBJ->SetActive(false);
}

// A door without an animator never counts as open.
bool DoorHandler::isOpen() const { return m_Animator && m_Animator->enabled(); }

void DoorHandler::OpenDoor() {
    engine::Animator* animator = m_Animator.get();
    auto* sound = GetComponent<engine::AudioSource>();
    // This must come before the animator is enabled: the disabled flag marks the first call, and
    // later calls find it set and stay silent.
    if (animator && !animator->enabled() && sound && !sound->isPlaying()) sound->PlayOneShot(sound->clip, 1);
    if (animator) animator->SetEnabled(true);
    if (CanvasOBJ) CanvasOBJ->SetActive(true);
}

// Only the player, and only once the objective is done; the hub checks that the level is clear.
void DoorHandler::OnTriggerEnter(engine::Collider& other) {
    GameHandler* level = GameHandler::Instance.get();
    // The hub pointer is tested before TaskCompleted is read; other colliders, or an early
    // arrival, leave the door unchanged.
    if (!PlayerBody::Is(other.gameObject()) || !level || !level->TaskCompleted) return;
    level->MissionCompleted();
    if (Particle) Particle->SetActive(false);
    if (CanvasOBJ) CanvasOBJ->SetActive(false);
}
