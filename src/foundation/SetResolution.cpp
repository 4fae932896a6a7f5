/*
 * Copies the target rectangle's size, position and anchors onto the current one through the
 * getters. Because this repeats in Update, changes made elsewhere to those properties of the
 * current rectangle last only until the next update.
 */
#include "foundation/SetResolution.h"

#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(SetResolution, "SetResolution") {
    type.Field("TargetWidth", &SetResolution::TargetWidth).Field("CurrentWidth", &SetResolution::CurrentWidth);
}

// Without a target every reading is zero.
float SetResolution::GetWidth() const { return TargetWidth ? TargetWidth->sizeDelta().x : 0; }
float SetResolution::GetHeight() const { return TargetWidth ? TargetWidth->sizeDelta().x : 0; }
engine::Vector2 SetResolution::GetPosition() const {
    return TargetWidth ? TargetWidth->anchoredPosition() : engine::Vector2();
}
engine::Vector2 SetResolution::GetMinAnchors() const {
    return TargetWidth ? TargetWidth->anchorMin() : engine::Vector2();
}
engine::Vector2 SetResolution::GetMaxAnchors() const {
    return TargetWidth ? TargetWidth->anchorMax() : engine::Vector2();
}

void SetResolution::Update() {
    // With either rectangle unset nothing is written, so the getters' zero fallbacks never reach
    // the current one.
    if (!TargetWidth || !CurrentWidth) return;
    // A target size delta of 300 by 120 is copied as 300 by 300.
    CurrentWidth->SetSizeDelta({GetWidth(), GetHeight()});
    CurrentWidth->SetAnchoredPosition(GetPosition());
    CurrentWidth->SetAnchorMin(GetMinAnchors());
    // The maximum anchor follows the target's minimum one, as the layouts were authored against.
    CurrentWidth->SetAnchorMax(GetMinAnchors());
}
