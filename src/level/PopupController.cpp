/*
 * Runs a popup's sounds and its dimming background. Open creates the background and keeps a
 * reference to it; PopupClose starts the closing animation, drops the background and sounds, and
 * Close later hides the panel. The background is not the panel's child, so hiding the panel would
 * not remove it: PopupClose has to come first.
 */
#include "level/PopupController.h"

#include "level/Popup.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/AudioClip.h"
#include "platform/resources/Material.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using engine::GameObject;

ENGINE_DEFINE_TYPE(PopupController, "PopupController") {
    type.Field("backgroundColor", &PopupController::backgroundColor)
        .Field("UI", &PopupController::UI)
        .Field("OpenClip", &PopupController::OpenClip)
        .Field("CloseClip", &PopupController::CloseClip);
    type.Operation("Open", &PopupController::Open)
        .Operation("PopupClose", &PopupController::PopupClose)
        .Operation("Close", &PopupController::Close);
}

void PopupController::Open() {
    AddBackground();
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->PlayOneShot(OpenClip, kOpenVolume);
}

void PopupController::PopupClose() {
    Popup::PlayCloseIfOpen(*this);
    // The search by name can find another panel's background, but RemoveBackground destroys only
    // the one this panel made.
    if (engine::FindGameObject(kBackgroundName)) RemoveBackground();
    auto* sound = GetComponent<engine::AudioSource>();
    // The close sound is skipped while the source is still playing, for instance when the panel is
    // closed during its opening sound.
    if (sound && !sound->isPlaying()) sound->PlayOneShot(CloseClip, kCloseVolume);
}

void PopupController::Close() { gameObject().SetActive(false); }

// A one-pixel picture of the background colour, stretched over the canvas and drawn just
// behind the panel; it belongs to the canvas, not to the panel.
void PopupController::AddBackground() {
    GameObject& background = engine().CreateObject(kBackgroundName);
    m_background = background;
    auto& image = background.AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::FromPixels(1, 1, {backgroundColor}, {0.5f, 0.5f}, 1));
    image.SetMaterial(UI);
    // Starts invisible and fades to full drawn alpha. The dimming strength is the alpha of
    // backgroundColor, held in the pixel itself.
    image.SetDrawnAlpha(0);
    image.CrossFadeAlpha(1, kFadeInSeconds, true);

    GameObject* canvas = engine::FindGameObject("Canvas");
    // Without a canvas the background stays unparented, but it is already in m_background and can
    // still be removed.
    if (!canvas) return;
    auto& rect = background.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 0.5f});
    background.transform().SetLocalScale(engine::Vector3::one());
    if (auto* canvasRect = canvas->GetComponent<engine::RectTransform>()) rect.SetSizeDelta(canvasRect->sizeDelta());
    background.transform().SetParent(&canvas->transform(), false);
    // Must follow SetParent, since the index counts among the new parent's children. Taking the
    // panel's index pushes the panel one further: a panel at 3 moves to 4 and is drawn after the
    // background. This relies on the panel being a direct child of the canvas.
    background.transform().SetSiblingIndex(transform().GetSiblingIndex());
}

// The fade-out has no time to show: the background goes at the end of the frame.
void PopupController::RemoveBackground() {
    GameObject* background = m_background.get();
    if (!background) return;
    if (auto* image = background->GetComponent<engine::Image>()) image->CrossFadeAlpha(0, kFadeOutSeconds, false);
    engine::Destroy(*background);
}
