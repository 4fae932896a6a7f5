#pragma once
#include "platform/scene/EnumNames.h"

namespace engine {

// How a tween's progress bends over its duration. The back eases overshoot by the usual
// 1.70158 (out-back rises about 10% past its target before settling).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for a linear progress t in 0..1: 0 at t = 0 and 1 at t = 1, possibly
// outside 0..1 in between (the back eases).
float EaseProgress(Ease ease, float t);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InSine", "OutSine", "InOutSine", "InCubic",
                  "OutCubic", "InOutCubic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce");
