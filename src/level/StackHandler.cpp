#include "level/StackHandler.h"

#include "platform/scene/FieldCodecs.h"
#include "platform/ui/Canvas.h"

ENGINE_DEFINE_TYPE(StackHandler, "StackHandler") {
    type.Field("UIImage", &StackHandler::UIImage).Field("OnHold", &StackHandler::OnHold);
    type.Operation("HoldOver", &StackHandler::HoldOver);
}

void StackHandler::Start() {
    if (!OnHold) StartCoroutine(SpawnImage());
}

void StackHandler::HoldOver() { StartCoroutine(SpawnImage()); }

engine::Routine StackHandler::SpawnImage() {
    co_await engine::WaitForSecondsRealtime{kReleaseDelay};
    auto* canvas = engine::FindObjectOfType<engine::Canvas>();
    if (UIImage && canvas) engine::Instantiate(*UIImage, &canvas->transform());
    engine::Destroy(gameObject());
}
