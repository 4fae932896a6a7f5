/*
 * Adds sounds to the shared popup closing. Open only sounds, as the panel is already active by
 * then; PopupClose starts the animation and the sound together, and Close hides the object
 * afterwards. An object with no sound source opens and closes silently.
 */
#include "level/PopupHandler.h"

#include "level/Popup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/resources/AudioClip.h"
#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(PopupHandler, "PopupHandler") {
    type.Field("OpenClip", &PopupHandler::OpenClip).Field("CloseClip", &PopupHandler::CloseClip);
    type.Operation("Open", &PopupHandler::Open)
        .Operation("PopupClose", &PopupHandler::PopupClose)
        .Operation("Close", &PopupHandler::Close);
}

void PopupHandler::Open() {
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->PlayOneShot(OpenClip, 1);
}

void PopupHandler::PopupClose() {
    Popup::PlayCloseIfOpen(*this);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->PlayOneShot(CloseClip, 1);
}

void PopupHandler::Close() { gameObject().SetActive(false); }
