#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/scene/FieldCodecs.h"

namespace engine {

struct ScrollRectFields {
    static void Declare(TypeBuilder<ScrollRect>& type) {
        type.Field("content", &ScrollRect::content_)
            .Field("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition_);
    }
};

ENGINE_DEFINE_TYPE(ScrollRect, "UI.ScrollRect") { ScrollRectFields::Declare(type); }

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    verticalNormalizedPosition_ = Mathf::Clamp01(position);
    RectTransform* content = content_.get();
    RectTransform* view = GetComponent<RectTransform>();
    if (!content || !view) return;
    // Content hangs from the top of the view: at the top it sits at 0, at the bottom it is
    // raised by the part that does not fit.
    const float hidden = std::max(0.0f, content->rect().height - view->rect().height);
    Vector2 placed = content->anchoredPosition();
    placed.y = (1 - verticalNormalizedPosition_) * hidden;
    content->SetAnchoredPosition(placed);
}

}  // namespace engine
