/*
 * Finds the widget under a screen point and delivers presses and clicks to handlers on it or above
 * it. A hit test walks the hierarchy from the roots; the handler search then climbs from the
 * object that was hit. PointerDown records the owning objects under the pointer's id, and
 * PointerUp takes that record out again, so an up with no earlier down does nothing.
 */
#include "platform/ui/PointerEvents.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

bool TakesHits(const GameObject& object, Vector2 point) {
    const RectTransform* area = object.GetComponent<RectTransform>();
    if (!area) return false;
    // The first enabled graphic that takes raycasts settles the answer, since they share the one
    // rectangle.
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->enabled() && graphic->raycastTarget()) return area->ContainsScreenPoint(point);
    }
    return false;
}

// Depth first in drawing order; the last hit is the top-most.
void Visit(const Transform& at, bool underCanvas, Vector2 point, GameObject*& topmost) {
    GameObject& object = at.gameObject();
    if (!object.activeInHierarchy()) return;
    underCanvas = underCanvas || object.GetComponent<Canvas>();
    if (underCanvas && TakesHits(object, point)) topmost = &object;
    for (const Transform* child : at.children()) Visit(*child, underCanvas, point, topmost);
}

template <class Handler>
Handler* FindHandler(GameObject* object, GameObject** owner) {
    // A null object, as after a hit test that found nothing, skips the loop and yields null.
    for (GameObject* at = object; at;
         at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr) {
        for (const auto& component : at->components()) {
            // The handler interfaces do not derive from Component, so a dynamic cast is needed to
            // find them.
            auto* handler = dynamic_cast<Handler*>(component.get());
            if (handler && component->isActiveAndEnabled()) {
                if (owner) *owner = at;
                return handler;
            }
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

}  // namespace

GameObject* PointerEvents::HitTest(Vector2 screenPoint) const {
    GameObject* topmost = nullptr;
    for (const Transform* root : engine_.rootObjects()) Visit(*root, false, screenPoint, topmost);
    return topmost;
}

PointerClickHandler* PointerEvents::FindClickHandler(GameObject* object, GameObject** owner) {
    return FindHandler<PointerClickHandler>(object, owner);
}

PointerPressHandler* PointerEvents::FindPressHandler(GameObject* object, GameObject** owner) {
    return FindHandler<PointerPressHandler>(object, owner);
}

void PointerEvents::PointerDown(Vector2 screenPoint, int pointerId) {
    GameObject* hit = HitTest(screenPoint);
    Press press;
    GameObject* owner = nullptr;
    if (FindClickHandler(hit, &owner)) press.clickTarget = owner;
    if (PointerPressHandler* handler = FindPressHandler(hit, &owner)) {
        press.pressTarget = owner;
        handler->OnPointerDown();
    }
    presses_[pointerId] = press;
}

GameObject* PointerEvents::PointerUp(Vector2 screenPoint, int pointerId) {
    auto found = presses_.find(pointerId);
    if (found == presses_.end()) return nullptr;
    const Press press = found->second;
    // Erased before any handler runs, so a handler that sends the same pointer again does not meet
    // the spent press.
    presses_.erase(found);
    if (PointerPressHandler* handler = FindPressHandler(press.pressTarget.get())) handler->OnPointerUp();
    GameObject* owner = nullptr;
    PointerClickHandler* handler = FindClickHandler(HitTest(screenPoint), &owner);
    // Owners are compared, not the objects hit: down on a button's label and up on its background
    // still clicks the button.
    if (!handler || !owner || owner != press.clickTarget.get()) return nullptr;
    handler->OnPointerClick();
    return owner;
}

GameObject* PointerEvents::ClickAt(Vector2 screenPoint) {
    PointerDown(screenPoint, kClickAt);
    return PointerUp(screenPoint, kClickAt);
}

}  // namespace engine
