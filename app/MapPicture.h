#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// An RGB picture drawn in plain shapes and a small bitmap font, saved as PNG: what `stillshot map`
// paints a level into. Coordinates are pixels, x to the right and y down; shapes partly outside
// the picture are clipped.
class MapPicture {
public:
    struct Colour {
        uint8_t r = 0, g = 0, b = 0;
        bool operator==(const Colour&) const = default;
    };

    MapPicture(int width, int height, Colour background);

    int width() const { return width_; }
    int height() const { return height_; }
    Colour At(int x, int y) const;

    // `alpha` from 0 (nothing) to 1 (the colour itself).
    void Blend(int x, int y, Colour colour, float alpha);
    void Put(int x, int y, Colour colour) { Blend(x, y, colour, 1); }
    void FillRect(int left, int top, int width, int height, Colour colour);
    void FrameRect(int left, int top, int width, int height, Colour colour);
    void FillCircle(float cx, float cy, float radius, Colour colour);
    void Ring(float cx, float cy, float radius, float thickness, Colour colour);
    void Line(float x0, float y0, float x1, float y1, float thickness, Colour colour);
    // Text in stb_easy_font's letters, `scale` pixels per font unit; returns its width in pixels.
    int Text(int left, int top, const std::string& text, Colour colour, int scale = 1);
    static int TextWidth(const std::string& text, int scale = 1);
    static int TextHeight(int scale = 1);

    // Throws std::runtime_error naming the file when it cannot be written.
    void SavePng(const std::filesystem::path& file) const;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;  // RGB, row after row from the top
};
