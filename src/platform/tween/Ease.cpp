/*
 * Maps each Ease value to its tweeny curve and evaluates it between 0 and 1, so the result is the
 * fraction of the way from start to target. For example, InQuad turns 0.5 into 0.25. No state is
 * kept and t is not clamped here.
 */
#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {
// A template because tweeny gives each easing its own type.
template <class Easing>
float Run(const Easing& easing, float t) {
    // The ends are floats so that tweeny also returns a float; integer ends would lose the
    // fraction.
    return easing.run(t, 0.0f, 1.0f);
}
}  // namespace

float EaseProgress(Ease ease, float t) {
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return Run(easing::linear, t);
        case Ease::InQuad:
            return Run(easing::quadraticIn, t);
        case Ease::OutQuad:
            return Run(easing::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(easing::quadraticInOut, t);
        case Ease::InSine:
            return Run(easing::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(easing::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(easing::sinusoidalInOut, t);
        case Ease::InCubic:
            return Run(easing::cubicIn, t);
        case Ease::OutCubic:
            return Run(easing::cubicOut, t);
        case Ease::InOutCubic:
            return Run(easing::cubicInOut, t);
        case Ease::InBack:
            return Run(easing::backIn, t);
        case Ease::OutBack:
            return Run(easing::backOut, t);
        case Ease::InOutBack:
            return Run(easing::backInOut, t);
        case Ease::InBounce:
            return Run(easing::bounceIn, t);
        case Ease::OutBounce:
            return Run(easing::bounceOut, t);
        case Ease::InOutBounce:
            return Run(easing::bounceInOut, t);
    }
    // Reached only by a value outside the enumerators, which then behaves as linear.
    return t;
}

}  // namespace engine
