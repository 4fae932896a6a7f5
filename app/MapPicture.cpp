/*
 * Holds a picture as one RGB byte array and draws shapes and text into it on the CPU. The shapes
 * come down to Put, an opaque Blend, whose bounds check makes it legal to draw past the edges.
 * Circles are full rings, lines are rows of circles, and letters are small filled rectangles
 * computed by stb_easy_font. Later shapes cover earlier ones, so the order of calls decides what
 * stays visible. SavePng hands the array to stb_image_write unchanged.
 */
#include "MapPicture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <stb/stb_image_write.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

MapPicture::MapPicture(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height) * 3) {
    if (width < 1 || height < 1) throw std::invalid_argument("a picture needs at least one pixel");
    FillRect(0, 0, width, height, background);
}

MapPicture::Colour MapPicture::At(int x, int y) const {
    // Outside the picture the answer is black, which a caller cannot tell from a black pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Three bytes a pixel, row after row: in a picture 10 wide, (2, 1) starts at byte (1 * 10 + 2)
    // * 3 = 36.
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 3];
    return {p[0], p[1], p[2]};
}

void MapPicture::Blend(int x, int y, Colour colour, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 3];
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    // The difference is taken as an int, so it may be negative: 200 under 100 at alpha 0.25 gives
    // 175.
    const auto mix = [a](uint8_t under, uint8_t over) { return uint8_t(std::lround(under + (over - under) * a)); };
    p[0] = mix(p[0], colour.r);
    p[1] = mix(p[1], colour.g);
    p[2] = mix(p[2], colour.b);
}

void MapPicture::FillRect(int left, int top, int width, int height, Colour colour) {
    // Clipping the loop bounds spares a walk over pixels outside: left -2 and width 5 paint
    // columns 0 to 2.
    for (int y = std::max(top, 0); y < std::min(top + height, height_); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, width_); ++x) Put(x, y, colour);
    }
}

void MapPicture::FrameRect(int left, int top, int width, int height, Colour colour) {
    FillRect(left, top, width, 1, colour);
    FillRect(left, top + height - 1, width, 1, colour);
    FillRect(left, top, 1, height, colour);
    FillRect(left + width - 1, top, 1, height, colour);
}

// Pixels whose centre lies inside, so a circle keeps its size at any position.
void MapPicture::FillCircle(float cx, float cy, float radius, Colour colour) {
    Ring(cx, cy, radius, radius, colour);
}

void MapPicture::Ring(float cx, float cy, float radius, float thickness, Colour colour) {
    // Thickness is measured inwards: radius 5 and thickness 2 keep distances 3 to 5, and a
    // thickness of the radius or more fills the disc.
    const float inner = std::max(0.0f, radius - thickness);
    for (int y = int(std::floor(cy - radius)); y <= int(std::ceil(cy + radius)); ++y) {
        for (int x = int(std::floor(cx - radius)); x <= int(std::ceil(cx + radius)); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d <= radius && d >= inner) Put(x, y, colour);
        }
    }
}

void MapPicture::Line(float x0, float y0, float x1, float y1, float thickness, Colour colour) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    // Discs are stamped at most half a pixel apart, so length 10 takes 20 steps; the minimum of 1
    // keeps a zero-length line from dividing by zero.
    const int steps = std::max(1, int(std::ceil(length * 2)));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        FillCircle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness / 2, colour);
    }
}

namespace {

struct FontVertex {
    float x, y, z;
    unsigned char colour[4];
};

}  // namespace

int MapPicture::Text(int left, int top, const std::string& text, Colour colour, int scale) {
    // The extra four vertices keep the buffer from being empty when the text is.
    std::vector<FontVertex> quads(text.size() * 70 * 4 + 4);
    std::string copy = text;  // the font wants a mutable string
    const int count = stb_easy_font_print(0, 0, copy.data(), nullptr, quads.data(), int(quads.size() * sizeof(FontVertex)));
    for (int q = 0; q < count; ++q) {
        const FontVertex* v = &quads[size_t(q) * 4];
        // Taking the extremes of the four corners makes their order in the quad irrelevant.
        const float x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x}), x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
        const float y0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y}), y1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
        FillRect(left + int(std::lround(x0 * scale)), top + int(std::lround(y0 * scale)),
                 int(std::lround((x1 - x0) * scale)), int(std::lround((y1 - y0) * scale)), colour);
    }
    return TextWidth(text, scale);
}

int MapPicture::TextWidth(const std::string& text, int scale) {
    std::string copy = text;
    return stb_easy_font_width(copy.data()) * scale;
}

int MapPicture::TextHeight(int scale) { return 7 * scale; }  // capitals; descenders go 2 units lower

void MapPicture::SavePng(const std::filesystem::path& file) const {
    if (!stbi_write_png(file.string().c_str(), width_, height_, 3, pixels_.data(), width_ * 3)) {
        throw std::runtime_error(file.string() + ": the picture could not be written");
    }
}
