#include "platform/ui/UILayout.h"

#include "platform/ui/RectTransform.h"

namespace engine {

void UILayout::ReconcileAll() {
    // A widget's placement depends on its parent's size only, never its position, so the order
    // does not matter.
    for (const RectTransform* widget : engine_.FindObjectsOfType<RectTransform>()) widget->Reconcile();
}

}  // namespace engine
