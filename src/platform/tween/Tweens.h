#pragma once
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of the current engine. A tween starts from the target's value when it is made (when
// its delay ends, or when its turn comes in a sequence) and advances from the next frame's
// tween update on, by that frame's game or real frame time; it lands exactly on its target
// value once its duration has passed. A tween whose target object is destroyed, or that was
// made before a scene reload, stops quietly. The default ease is OutQuad.
struct Tweens {
    // World position, whatever the parents do meanwhile.
    static Tween Move(Transform& target, Vector3 position, float duration);
    // Position under the parent: the target moves along with its parent.
    static Tween LocalMove(Transform& target, Vector3 localPosition, float duration);
    // Local rotation toward Euler angles in degrees, along the shorter way round.
    static Tween LocalRotate(Transform& target, Vector3 localEulerAngles, float duration);
    static Sequence NewSequence();
};

}  // namespace engine
