#pragma once
#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

// A picture on screen, tinted by its colour. Without a sprite it is a plain coloured rectangle.
class Image : public Graphic {
    ENGINE_TYPE(Image, Graphic)
public:
    Sprite* sprite() const { return sprite_; }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }

private:
    friend struct ImageFields;
    Sprite* sprite_ = nullptr;
};

}  // namespace engine
