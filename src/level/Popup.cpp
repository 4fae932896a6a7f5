/*
 * Splits closing in two: PopupClose only starts the animation, and Close hides the object later. A
 * panel with no animator is left as it is by PopupClose.
 */
#include "level/Popup.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

ENGINE_DEFINE_TYPE(Popup, "Popup") {
    type.Operation("PopupClose", &Popup::PopupClose).Operation("Close", &Popup::Close).Operation("Open", &Popup::Open);
}

void Popup::PlayCloseIfOpen(engine::Component& panel) {
    auto* animator = panel.GetComponent<engine::Animator>();
    if (animator && animator->GetCurrentAnimatorStateInfo(0).IsName(kOpenState)) animator->Play(kCloseState, 0);
}

void Popup::PopupClose() { PlayCloseIfOpen(*this); }

void Popup::Close() { gameObject().SetActive(false); }
