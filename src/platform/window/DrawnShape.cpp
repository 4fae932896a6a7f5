/*
 * Chooses the simple shape that stands in for a renderer, and the transform that shape is placed
 * in. The choice runs from the most specific source to the least: the object's own collider, a
 * solid collider further up, then fixed blocks. The result keeps a plain pointer to a transform in
 * the scene, so it is meant for use at once, while that object exists.
 */
#include "platform/window/DrawnShape.h"

#include "platform/core/GameObject.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// Returns the first solid collider at once, and remembers the first trigger only as a fallback.
// Null means the object has no collider at all.
const Collider* OwnShape(const GameObject& object) {
    const Collider* trigger = nullptr;
    for (const Collider* collider : object.GetComponents<Collider>()) {
        if (!collider->isTrigger()) return collider;
        if (!trigger) trigger = collider;
    }
    return trigger;
}

const Collider* SolidShape(const GameObject& object) {
    for (const Collider* collider : object.GetComponents<Collider>()) {
        if (!collider->isTrigger()) return collider;
    }
    return nullptr;
}

// The nearest object above `place` with a solid collider: the body it belongs to.
const Transform* BodyAbove(const Transform& place) {
    for (const Transform* up = place.parent(); up; up = up->parent()) {
        if (SolidShape(up->gameObject())) return up;
    }
    return nullptr;
}

ColliderShape Block(Vector3 center, Vector3 size) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

}  // namespace

DrawnShape DrawnShape::Of(const Renderer& renderer, const Transform* eye) {
    const Transform& place = renderer.transform();
    if (const Collider* own = OwnShape(renderer.gameObject())) return {&place, own->shape()};
    const Transform* body = BodyAbove(place);
    // Without an eye nothing counts as carried, so a renderer below a body then takes the body's
    // shape.
    const bool carried = body && eye && eye->IsChildOf(*body);
    // The shape cannot be null here, because BodyAbove returns only objects for which SolidShape
    // found one.
    if (body && !carried) return {body, SolidShape(body->gameObject())->shape()};
    if (carried) {
        if (dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
            // In the renderer's own space this block runs from z -0.22 to -0.02, while the bar
            // below runs from -0.05 to 0.29.
            return {&place, Block({0, -0.04f, -0.12f}, {0.1f, 0.08f, 0.2f})};
        }
        return {&place, Block({0, 0, 0.12f}, {0.06f, 0.08f, 0.34f})};
    }
    // The centre is raised by half the height, so the block spans y 0 to 0.5 above the origin.
    return {&place, Block({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f})};
}

}  // namespace engine
