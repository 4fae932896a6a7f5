/*
 * Takes the counter image from the level hub and has the hub update its score on the first frame.
 * Update then closes a share of the remaining gap per frame, so the icon slows as it nears and is
 * destroyed inside the arrival radius, not at an exact match.
 */
#include "level/UIPosition.h"

#include "level/GameHandler.h"
#include "platform/core/Time.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/ui/Image.h"

ENGINE_DEFINE_TYPE(UIPosition, "UIPosition") {
    type.Field("TargetImage", &UIPosition::TargetImage)
        .Field("TargetLocked", &UIPosition::TargetLocked)
        .Field("Distance", &UIPosition::Distance)
        .Field("Speed", &UIPosition::Speed);
}

void UIPosition::Start() {
    GameHandler* hub = GameHandler::Instance.get();
    if (!hub) return;
    TargetImage = hub->TargetImage;
    hub->UpdateScore();
}

// Without a counter to fly to, the icon stays where it is.
void UIPosition::Update() {
    engine::Image* target = TargetImage.get();
    if (!target) return;
    const engine::Vector3 here = transform().position();
    const engine::Vector3 there = target->transform().position();
    if (engine::Vector3::Distance(here, there) > kArrivedWithin) {
        // At 60 frames a second and Speed 5, the share is about 0.083 of what is left.
        transform().SetPosition(engine::Vector3::Lerp(here, there, engine::Time::unscaledDeltaTime() * Speed));
    } else {
        engine::Destroy(gameObject());
    }
}
