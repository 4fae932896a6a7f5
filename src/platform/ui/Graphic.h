#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

// A widget that draws something in a colour: the shared base of text and images.
//
// Besides its colour a graphic has a drawn alpha (1 at first) that multiplies the colour's own
// alpha when drawn; fades move the drawn alpha and leave the colour alone, so a fade never
// changes what scene files or code set as the colour. Copies start with a drawn alpha of 1.
class Graphic : public Component {
    ENGINE_TYPE(Graphic, Component)
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Whether pointer hits stop at this widget (and reach the controls on it and above it).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    float drawnAlpha() const { return drawnAlpha_; }
    // Sets it at once, ending any fade in progress.
    void SetDrawnAlpha(float alpha);
    // The colour as drawn: the colour with its alpha multiplied by the drawn alpha.
    Color drawnColor() const;

    // Moves the drawn alpha from where it is now to `alpha`, linearly over `duration` seconds of
    // game time, or of real time when `ignoreTimeScale`. The frame it starts in counts. A fade
    // replaces the graphic's previous one; it stops where it is when the object is deactivated;
    // without a duration, or on an inactive object, the alpha is set at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const;

private:
    friend struct GraphicFields;
    friend class AlphaFades;
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    float drawnAlpha_ = 1;
};

}  // namespace engine
