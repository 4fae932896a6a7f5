#include "platform/ui/UILayout.h"

#include "platform/system/Screen.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void UILayout::ReconcileDue() {
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) {
        screenWidth_ = Screen::width();
        screenHeight_ = Screen::height();
        for (const RectTransform* widget : engine_.FindObjectsOfType<RectTransform>()) widget->MarkLayoutDue(false);
    }
    // A widget's placement depends on its parent's size only, never its position, so the order
    // does not matter. An inactive widget leaves the pass; activation puts it back.
    passing_.swap(due_);
    for (Handle id : passing_) {
        const auto* widget = static_cast<const RectTransform*>(engine_.FindComponent(id));
        if (!widget || !widget->isLayoutDue()) continue;
        if (widget->gameObject().activeInHierarchy()) {
            widget->Reconcile();
        } else {
            widget->layoutDue_ = false;
        }
    }
    passing_.clear();
}

}  // namespace engine
