#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// A scrolling view: its own rectangle is the window onto `content`, which may be taller.
class ScrollRect : public Component {
    ENGINE_TYPE(ScrollRect, Component)
public:
    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content) { content_ = content; }

    // 0 shows the bottom of the content, 1 its top.
    float verticalNormalizedPosition() const { return verticalNormalizedPosition_; }
    // Clamped to 0..1; moves the content so that the chosen part shows.
    void SetVerticalNormalizedPosition(float position);

private:
    friend struct ScrollRectFields;
    Ref<RectTransform> content_;
    float verticalNormalizedPosition_ = 1;
};

}  // namespace engine
