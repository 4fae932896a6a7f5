/*
 * Tries the three popup components in a fixed order and calls PopupClose on the first found, so a
 * panel carrying several is closed through one only.
 */
#include "level/PopupClosing.h"

#include "level/Popup.h"
#include "level/PopupController.h"
#include "level/PopupHandler.h"
#include "platform/core/GameObject.h"

void PopupClosing::Close(engine::GameObject& panel) {
    if (auto* controller = panel.GetComponent<PopupController>())
        controller->PopupClose();
    else if (auto* popup = panel.GetComponent<Popup>())
        popup->PopupClose();
    else if (auto* handler = panel.GetComponent<PopupHandler>())
        handler->PopupClose();
    else
        panel.SetActive(false);
}
