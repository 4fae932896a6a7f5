/*
 * Keeps the drawn alpha apart from the colour and leaves timed changes to the engine's fade
 * service, which writes drawnAlpha_ itself.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Engine.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/ui/AlphaFades.h"

namespace engine {

struct GraphicFields {
    static void Declare(TypeBuilder<Graphic>& type) {
        type.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
    }
};

ENGINE_DEFINE_TYPE(Graphic, "UI.Graphic") { GraphicFields::Declare(type); }

void Graphic::SetDrawnAlpha(float alpha) {
    // The fade ends first, or its next step would overwrite the alpha set here.
    engine().Service<AlphaFades>().Stop(*this);
    drawnAlpha_ = alpha;
}

Color Graphic::drawnColor() const {
    Color drawn = color_;
    drawn.a *= drawnAlpha_;
    return drawn;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    AlphaFades& fades = engine().Service<AlphaFades>();
    // The service divides by the duration and drops fades on inactive objects, so both cases are
    // settled here without starting one.
    if (duration <= 0 || !gameObject().activeInHierarchy()) {
        fades.Stop(*this);
        drawnAlpha_ = alpha;
        return;
    }
    fades.Start(*this, alpha, duration, ignoreTimeScale);
}

bool Graphic::isFading() const { return engine().Service<AlphaFades>().IsFading(*this); }

}  // namespace engine
