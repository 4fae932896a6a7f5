#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

// A widget that draws something in a colour: the shared base of text and images.
class Graphic : public Component {
    ENGINE_TYPE(Graphic, Component)
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

private:
    friend struct GraphicFields;
    Color color_ = Color::white();
};

}  // namespace engine
