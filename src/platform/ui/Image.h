#pragma once
#include "platform/ui/Graphic.h"

namespace engine {

// A picture on screen, tinted by its colour.
class Image : public Graphic {
    ENGINE_TYPE(Image, Graphic)
};

}  // namespace engine
