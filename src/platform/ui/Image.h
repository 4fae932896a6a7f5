#pragma once
#include <cstddef>
#include <memory>

#include "platform/resources/Material.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

// A picture on screen, tinted by its colour. Without a sprite it is a plain coloured rectangle.
// Its material, when set, is how the renderer draws it.
class Image : public Graphic {
    ENGINE_TYPE(Image, Graphic)
public:
    Sprite* sprite() const { return sprite_.get(); }
    // A picture kept by the resources (not owned).
    void SetSprite(Sprite* sprite);
    // A picture made at run time (Sprite::FromPixels): the image, and its copies, keep it alive.
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    void SetSprite(std::nullptr_t) { sprite_.reset(); }

    Material* material() const { return material_; }
    void SetMaterial(Material* material) { material_ = material; }

private:
    friend struct ImageFields;
    std::shared_ptr<Sprite> sprite_;
    Material* material_ = nullptr;
};

}  // namespace engine
