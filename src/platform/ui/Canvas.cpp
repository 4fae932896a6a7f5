/*
 * Marks the layout due when a canvas wakes or is destroyed, if it has a rectangle.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_DEFINE_TYPE(Canvas, "UI.Canvas") {}

void Canvas::RectangleChanged() {
    if (const RectTransform* rect = GetComponent<RectTransform>()) rect->MarkLayoutDue(true);
}

}  // namespace engine
