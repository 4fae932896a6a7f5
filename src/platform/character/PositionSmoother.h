#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {

// Eases its object toward a target's position plus an offset after every update (a follow
// camera, a name plate). Every smoother stops following once the process-wide stop condition
// holds, so the view stays where it was when the level ended.
class PositionSmoother : public Component {
    ENGINE_TYPE(PositionSmoother, Component)
public:
    Ref<Transform> target;
    Vector3 offset;
    float smoothSpeed = 5;  // fraction of the remaining way covered per second of game time

    // The level flow sets this once; an empty condition never stops.
    static void SetStopCondition(std::function<bool()> condition);
    static bool ShouldStop();

protected:
    void LateUpdate() override;
};

}  // namespace engine
