#include "platform/resources/Sprite.h"

#include <stb_image.h>

namespace engine {

ENGINE_DEFINE_TYPE(Sprite, "Sprite") {}

std::unique_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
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
