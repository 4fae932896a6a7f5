#include "ai/AIController.h"

#include "level/GameHandler.h"
#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(AIController, "AIController") {
    type.Field("SpecialAgent", &AIController::SpecialAgent)
        .Field("IsBoss", &AIController::IsBoss)
        .Field("Ragdoll", &AIController::Ragdoll)
        .Field("Prize", &AIController::Prize)
        .Field("Center", &AIController::Center)
        .Field("Health", &AIController::Health);
    type.Operation("Die", &AIController::Die).Operation("DeathAI", &AIController::DeathAI).Operation("HitAI", &AIController::HitAI);
}

void AIController::HitAI(engine::Vector3 Direction) {
    if (Health <= 1) {
        Die(Direction);
        return;
    }
    Health -= 1;
}

void AIController::Die(engine::Vector3 Direction) {
    if (isDeath_ || !Ragdoll) return;
    isDeath_ = true;
    if (SpecialAgent || IsBoss) {
        if (GameHandler* level = GameHandler::Instance.get()) level->TaskCollect();
    }
    engine::Transform& body = transform();
    engine::Instantiate(Ragdoll->gameObject(), body.position(), body.rotation());
    if (Prize) engine::Instantiate(*Prize, body.position(), body.rotation());
    gameObject().SetActive(false);
}
