/*
 * Pickup makes the gun a child of its holder and starts tweens towards the holder's origin; Update
 * then measures the remaining gap and destroys the gun once it is under one unit. While Target is
 * empty, Update does nothing.
 */
#include "weapons/GunHandler.h"

#include "platform/core/Engine.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/tween/Tweens.h"

ENGINE_DEFINE_TYPE(GunHandler, "GunHandler") {
    type.Field("Distance", &GunHandler::Distance).Field("Target", &GunHandler::Target).Field("Bullets", &GunHandler::Bullets);
    type.Operation("Pickup", &GunHandler::Pickup);
}

void GunHandler::Update() {
    const engine::Transform* holder = Target.get();
    if (!holder) return;
    Distance = engine::Vector3::Distance(transform().position(), holder->position());
    if (Distance < 1) engine::Destroy(gameObject());
}

void GunHandler::Pickup(engine::Transform& GetParent) {
    transform().SetParent(&GetParent);
    Target = &GetParent;
    // Zero means the holder's origin only because the gun was parented above.
    engine::Tweens::LocalMove(transform(), engine::Vector3::zero(), 0.75f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    engine::Tweens::LocalRotate(transform(), engine::Vector3::zero(), 0.75f).SetUpdate(true);
}
