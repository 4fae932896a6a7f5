#include "level/PopupController.h"

#include "platform/scene/FieldCodecs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using engine::GameObject;

struct PopupControllerFields {
    static void Declare(engine::TypeBuilder<PopupController>& type) {
        type.Field("backgroundColor", &PopupController::backgroundColor)
            .Field("m_background", &PopupController::m_background);
        type.Operation("Open", &PopupController::Open)
            .Operation("PopupClose", &PopupController::PopupClose)
            .Operation("Close", &PopupController::Close);
    }
};

ENGINE_DEFINE_TYPE(PopupController, "PopupController") { PopupControllerFields::Declare(type); }

void PopupController::Open() { AddBackground(); }

void PopupController::PopupClose() {
    if (engine::FindGameObject(kBackgroundName)) RemoveBackground();
    Close();
}

void PopupController::Close() { gameObject().SetActive(false); }

void PopupController::AddBackground() {
    GameObject& background = engine().CreateObject(kBackgroundName);
    m_background = background;
    auto& image = background.AddComponent<engine::Image>();
    image.SetColor(backgroundColor);
    auto& rect = background.AddComponent<engine::RectTransform>();
    GameObject* canvas = engine::FindGameObject("Canvas");
    if (!canvas) return;
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 0.5f});
    background.transform().SetLocalScale(engine::Vector3::one());
    if (auto* canvasRect = canvas->GetComponent<engine::RectTransform>()) rect.SetSizeDelta(canvasRect->sizeDelta());
    background.transform().SetParent(&canvas->transform(), false);
    background.transform().SetSiblingIndex(transform().GetSiblingIndex());
}

void PopupController::RemoveBackground() {
    if (GameObject* background = m_background.get()) engine::Destroy(*background);
}
