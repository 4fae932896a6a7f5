/*
 * Steps the running fades once a frame, writes the graphic's drawn alpha directly, and drops a
 * fade once it is done or its graphic is gone or inactive.
 */
#include "platform/ui/AlphaFades.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Graphic.h"

namespace engine {

void AlphaFades::Start(Graphic& graphic, float target, float duration, bool realTime) {
    // Removing the old fade keeps one entry per graphic; the new one starts from the alpha reached
    // so far, without a jump.
    Stop(graphic);
    fades_.push_back({graphic.id(), graphic.drawnAlpha_, target, duration, 0, realTime});
}

void AlphaFades::Stop(const Graphic& graphic) {
    std::erase_if(fades_, [&](const Fade& fade) { return fade.graphic == graphic.id(); });
}

bool AlphaFades::IsFading(const Graphic& graphic) const {
    return std::any_of(fades_.begin(), fades_.end(), [&](const Fade& fade) { return fade.graphic == graphic.id(); });
}

void AlphaFades::AfterUpdates() {
    const Clock& clock = engine_.clock();
    std::erase_if(fades_, [&](Fade& fade) {
        auto* graphic = static_cast<Graphic*>(engine_.FindComponent(fade.graphic));
        if (!graphic || !graphic->gameObject().activeInHierarchy()) return true;
        fade.elapsed += fade.realTime ? clock.unscaledDeltaTime() : clock.deltaTime();
        // Frame times are floats: a fade of whole frames must not need one frame more.
        const double progress = fade.elapsed / fade.duration;
        // With a duration of 0.5 and a sum of 0.4999999, progress is 0.9999998, which counts as
        // done, and the alpha lands exactly on the target.
        const bool done = progress >= 1 - 1e-6;
        graphic->drawnAlpha_ = done ? fade.to : Mathf::LerpUnclamped(fade.from, fade.to, float(progress));
        return done;
    });
}

}  // namespace engine
