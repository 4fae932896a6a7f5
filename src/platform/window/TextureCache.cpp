/*
 * Hands out an OpenGL texture for a sprite, creating it on first request. A sprite with a path is
 * looked up by that path, so sprites sharing a file share a texture; otherwise its pixels are
 * converted to bytes and kept under the sprite's address. Both routes end in Upload, and the cache
 * owns the textures until its destructor, which needs the GL context still current.
 */
#include "platform/window/TextureCache.h"

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/resources/Sprite.h"

namespace engine {

TextureCache::~TextureCache() {
    for (const auto& [path, texture] : fromFiles_) glDeleteTextures(1, &texture);
    for (const auto& [sprite, made] : fromPixels_) glDeleteTextures(1, &made.texture);
}

// Leaves the new texture bound to GL_TEXTURE_2D.
uint32_t TextureCache::Upload(const unsigned char* rgba, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // No mipmaps are uploaded, and GL's default minifying filter needs them; without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return texture;
}

uint32_t TextureCache::TextureFor(const Sprite& sprite) {
    if (!sprite.path().empty()) {
        const std::string key = sprite.path().string();
        if (auto found = fromFiles_.find(key); found != fromFiles_.end()) return found->second;
        int width = 0, height = 0, channels = 0;
        unsigned char* rgba = stbi_load(key.c_str(), &width, &height, &channels, 4);
        const uint32_t texture = rgba ? Upload(rgba, width, height) : 0;
        stbi_image_free(rgba);
        // A failed load is stored as 0 too, so an unreadable file is tried once and not again at
        // each draw.
        fromFiles_[key] = texture;
        return texture;
    }
    const auto& pixels = sprite.pixels();
    if (pixels.empty()) return 0;
    Made& made = fromPixels_[&sprite];
    // Compares the address of the pixel buffer, not its contents; a different address causes a
    // rebuild.
    if (made.texture && made.pixels == pixels.data()) return made.texture;
    if (made.texture) glDeleteTextures(1, &made.texture);
    // Pixels run from the bottom row up; textures here are drawn top row first.
    std::vector<unsigned char> rgba;
    rgba.reserve(pixels.size() * 4);
    // For a 2 by 2 picture the source indices are read in the order 2, 3, 0, 1.
    for (int row = sprite.height() - 1; row >= 0; --row) {
        for (int column = 0; column < sprite.width(); ++column) {
            const Color& c = pixels[size_t(row) * size_t(sprite.width()) + size_t(column)];
            for (float channel : {c.r, c.g, c.b, c.a}) {
                // Clamping keeps the value within a byte: 0.5 becomes 128, and 1.7 becomes 255.
                rgba.push_back((unsigned char)std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
            }
        }
    }
    made = {Upload(rgba.data(), sprite.width(), sprite.height()), pixels.data()};
    return made.texture;
}

}  // namespace engine
