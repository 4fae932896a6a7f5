#pragma once
#include "platform/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: the corner with the smallest coordinates, and a size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
