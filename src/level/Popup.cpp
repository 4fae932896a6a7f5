#include "level/Popup.h"

#include "platform/core/GameObject.h"

ENGINE_DEFINE_TYPE(Popup, "Popup") {
    type.Operation("PopupClose", &Popup::PopupClose).Operation("Close", &Popup::Close).Operation("Open", &Popup::Open);
}

void Popup::PopupClose() { Close(); }

void Popup::Close() { gameObject().SetActive(false); }
