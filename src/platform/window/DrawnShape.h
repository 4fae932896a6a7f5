#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class Renderer;
class Transform;

// What a renderer is drawn as, in simple shapes, and the transform the shape is placed in:
//   - its object's collider (a solid one before a trigger);
//   - else the solid collider of the nearest object above it that has one: a character's model
//     (however deep under the character) is drawn as the character's body;
//   - else, when it is carried by whoever holds the eye (below the same body as the camera), a
//     gun-sized bar, or a short block behind it for the arms (a skinned model), so a held weapon
//     sits in a corner of the view instead of filling it;
//   - else a half-metre block standing on its object's origin.
struct DrawnShape {
    const Transform* frame = nullptr;
    ColliderShape shape;

    static DrawnShape Of(const Renderer& renderer, const Transform* eye);
};

}  // namespace engine
