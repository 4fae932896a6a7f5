#pragma once
#include "platform/window/ScreenMapping.h"
#include "platform/window/TextureCache.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class Engine;
class Transform;

// Paints every canvas of the scene in screen space, in drawing order (roots in order, parents
// before children, siblings by index): images with their pictures, text centred in its
// rectangle with the canvas font, slider fills, toggle checks, and scroll views clipped to
// their window. Colours are drawn with their drawn alpha, so fades show.
class CanvasPainter {
public:
    explicit CanvasPainter(ImFont* font) : font_(font) {}
    void Paint(const Engine& engine, ImDrawList& list, const ScreenMapping& mapping);

private:
    void Visit(const Transform& at, bool underCanvas, ImDrawList& list, const ScreenMapping& mapping);
    ImFont* font_;
    TextureCache textures_;
};

}  // namespace engine
