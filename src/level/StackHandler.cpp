/*
 * Swaps a stack in the level for an icon on the canvas. Start releases it unless OnHold is set; a
 * held one waits for HoldOver or for a caller that starts SpawnImage.
 */
#include "level/StackHandler.h"

#include "platform/rendering/Camera.h"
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
    if (UIImage && canvas) {
        engine::GameObject& icon = engine::Instantiate(*UIImage, &canvas->transform());
        // The icon starts where the stack shows on screen.
        if (const engine::Camera* camera = engine::Camera::main()) {
            icon.transform().SetPosition(camera->WorldToScreenPoint(transform().position()));
        }
    }
    // The stack goes even when no template or canvas was found, so it cannot linger uncollected.
    engine::Destroy(gameObject());
}
