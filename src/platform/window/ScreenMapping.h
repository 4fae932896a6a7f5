#pragma once
#include <algorithm>
#include <cmath>

#include "platform/math/Vector2.h"

namespace engine {

// The game's screen is laid out for a 1080-pixel-high display: the host keeps that height as the
// engine's screen size, with the width following the window's shape, and scales it onto the
// window's real pixels. Window pixels count from the top left; screen points from the bottom left.
struct ScreenMapping {
    static constexpr int kLayoutHeight = 1080;

    int pixelWidth = 1;
    int pixelHeight = 1;

    static ScreenMapping For(int pixelWidth, int pixelHeight) {
        return {std::max(1, pixelWidth), std::max(1, pixelHeight)};
    }
    float scale() const { return float(pixelHeight) / float(kLayoutHeight); }
    int screenWidth() const { return std::max(1, int(std::lround(float(pixelWidth) / scale()))); }
    int screenHeight() const { return kLayoutHeight; }

    Vector2 ToScreen(float pixelX, float pixelY) const {
        return {pixelX / scale(), float(kLayoutHeight) - pixelY / scale()};
    }
    Vector2 ToPixels(Vector2 screenPoint) const {
        return {screenPoint.x * scale(), (float(kLayoutHeight) - screenPoint.y) * scale()};
    }
};

}  // namespace engine
