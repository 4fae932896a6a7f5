#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/system/Screen.h"
#include "platform/ui/Canvas.h"

namespace engine {

struct RectTransformFields {
    static void Declare(TypeBuilder<RectTransform>& type) {
        type.Field("anchorMin", &RectTransform::anchorMin_)
            .Field("anchorMax", &RectTransform::anchorMax_)
            .Field("pivot", &RectTransform::pivot_)
            .Field("anchoredPosition", &RectTransform::anchoredPosition_)
            .Field("sizeDelta", &RectTransform::sizeDelta_);
    }
};

ENGINE_DEFINE_TYPE(RectTransform, "UI.RectTransform") { RectTransformFields::Declare(type); }

RectTransform* RectTransform::parentRectTransform() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::isRootCanvas() const { return !parentRectTransform() && GetComponent<Canvas>(); }

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (const RectTransform* parent = parentRectTransform()) {
        size += Vector2::Scale(parent->rect().size(), anchorMax_ - anchorMin_);
    } else if (GetComponent<Canvas>()) {
        size = {float(Screen::width()), float(Screen::height())};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

}  // namespace engine
