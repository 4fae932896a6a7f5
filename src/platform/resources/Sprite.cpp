/*
 * Makes pictures in two ways that fill the same fields: from a file, keeping only the path and the
 * size, or from pixels held in memory, with no path. Both check their input before a Sprite
 * exists, so a refused one leaves nothing half filled.
 */
#include "platform/resources/Sprite.h"

#include <stb_image.h>

#include <stdexcept>

namespace engine {

ENGINE_DEFINE_TYPE(Sprite, "Sprite") {}

std::unique_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // stbi_info gets the size without decoding the pixels.
    if (!stbi_info(file.string().c_str(), &width, &height, &channels)) {
        error = std::string("not a readable picture (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::unique_ptr<Sprite> sprite(new Sprite());
    sprite->path_ = file;
    sprite->width_ = width;
    sprite->height_ = height;
    return sprite;
}

}  // namespace engine

namespace engine {

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<Color> pixels, Vector2 pivot,
                                           float pixelsPerUnit) {
    // The signs are tested first, since a negative int cast to size_t turns huge; multiplying as
    // size_t keeps large sizes from overflowing int.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) {
        throw std::invalid_argument("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " needs that many pixels, not " + std::to_string(pixels.size()));
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->width_ = width;
    sprite->height_ = height;
    sprite->pixels_ = std::move(pixels);
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromColor(Color color) { return FromPixels(1, 1, {color}, {0.5f, 0.5f}, 1); }

}  // namespace engine
