#include "ai/AIController.h"

#include "level/GameHandler.h"
#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(AIController, "AIController") {
    type.Field("SpecialAgent", &AIController::SpecialAgent)
        .Field("IsBoss", &AIController::IsBoss)
        .Field("Ragdoll", &AIController::Ragdoll)
        .Field("Prize", &AIController::Prize);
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
