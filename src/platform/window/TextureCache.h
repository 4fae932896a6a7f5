#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class Sprite;

// OpenGL textures for pictures, made when first drawn and kept: pictures from files by their
// path, pictures made from pixels while their pixels stay the same.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // 0 when the picture cannot be read.
    uint32_t TextureFor(const Sprite& sprite);

private:
    struct Made {
        uint32_t texture = 0;
        const void* pixels = nullptr;
    };
    static uint32_t Upload(const unsigned char* rgba, int width, int height);
    std::unordered_map<std::string, uint32_t> fromFiles_;
    std::unordered_map<const Sprite*, Made> fromPixels_;
};

}  // namespace engine
