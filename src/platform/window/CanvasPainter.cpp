/*
 * Turns the scene's widgets into ImGui draw commands. The walk goes depth first from each root,
 * carrying a flag that turns true at the first canvas and stays true below it, so objects outside
 * a canvas draw nothing. Each widget's rectangle is converted to pixels once and shared by the
 * helpers that paint its image, text, slider and toggle. A scroll view's clip rectangle stays on
 * the draw list's stack while its children are visited, so pushes and pops must pair up. Textures
 * are fetched through the painter's own cache.
 */
#include "platform/window/CanvasPainter.h"

#include <imgui.h>

#include <algorithm>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {
namespace {

// Alpha is clamped here, and ImGui's conversion also saturates every channel to 0..1 as it packs
// it into 8 bits, so tints above 1 simply end at full brightness.
ImU32 Packed(Color color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f)));
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct PixelRect {
    ImVec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};

// The rectangle's y is its lower edge, while ImGui wants the upper left corner first, so the top
// comes from y + height. A rectangle at (10, 20) of 100 x 50 hands the points (10, 70) and (110,
// 20) to the mapping.
PixelRect ToPixels(const Rect& screen, const ScreenMapping& mapping) {
    const Vector2 topLeft = mapping.ToPixels({screen.x, screen.y + screen.height});
    const Vector2 bottomRight = mapping.ToPixels({screen.x + screen.width, screen.y});
    return {{topLeft.x, topLeft.y}, {bottomRight.x, bottomRight.y}};
}

// The tints multiply: the image's drawn colour, then its material's, then the single pixel of a
// one-pixel sprite. White therefore leaves the others unchanged, and zero alpha in one of them
// hides the image.
void PaintImage(const Image& image, const PixelRect& area, ImDrawList& list, TextureCache& textures) {
    Color color = image.drawnColor();
    if (const Material* material = image.material()) color = Times(color, material->color);
    const Sprite* sprite = image.sprite();
    // One-pixel pictures are plain fills in that pixel's colour.
    if (sprite && sprite->path().empty() && sprite->pixels().size() == 1) {
        color = Times(color, sprite->pixels().front());
        sprite = nullptr;
    }
    // No sprite, or a texture handle of 0, falls through to a plain rectangle in the tint colour.
    const uint32_t texture = sprite ? textures.TextureFor(*sprite) : 0;
    if (texture) {
        list.AddImage(ImTextureID(uintptr_t(texture)), area.min, area.max, {0, 0}, {1, 1}, Packed(color));
    } else {
        list.AddRectFilled(area.min, area.max, Packed(color));
    }
}

// Word-wrapped lines, each centred, the block centred in the rectangle.
void PaintText(const Text& text, const PixelRect& area, float pixelsPerUnit, ImDrawList& list, ImFont* font) {
    const std::string& words = text.text();
    if (words.empty()) return;
    const float size = float(text.fontSize()) * pixelsPerUnit;
    // A wrap width of at least one font size keeps a very narrow or empty rectangle from leaving
    // no room for a glyph.
    const float wrap = std::max(area.width(), size);
    // The lines are views into the text component's own string, which must not change until they
    // are drawn below.
    std::vector<std::string_view> lines;
    const char* at = words.data();
    const char* end = words.data() + words.size();
    while (at < end) {
        // ImGui expects a scale relative to the size the font was rasterised at: text at 32 pixels
        // from a 64 pixel font gives 0.5.
        const char* cut = font->CalcWordWrapPositionA(size / font->FontSize, at, end, wrap);
        // At least one byte is consumed each round, otherwise a position that does not advance
        // would loop forever.
        if (cut == at) cut = at + 1;
        std::string_view line(at, size_t(cut - at));
        // The wrapped stretch may contain a newline. The line then ends before it and the next
        // starts just after it, so two newlines in a row leave an empty line that still takes up
        // height.
        if (const auto newline = line.find('\n'); newline != std::string_view::npos) {
            line = line.substr(0, newline);
            cut = at + newline + 1;
        }
        lines.push_back(line);
        at = cut;
        while (at < end && *at == ' ') ++at;
    }
    const float lineHeight = size * 1.1f;
    // The first line starts half the block's height above the middle. Three lines at size 20 are
    // 22 pixels apart and 66 high, so in a rectangle from y 100 to 300 they start at 167.
    float y = (area.min.y + area.max.y) * 0.5f - lineHeight * float(lines.size()) * 0.5f;
    const ImU32 color = Packed(text.drawnColor());
    for (std::string_view line : lines) {
        // FLT_MAX and a wrap width of 0 measure the line unbroken, since it has already been cut
        // to fit.
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size());
        const float x = (area.min.x + area.max.x - extent.x) * 0.5f;
        list.AddText(font, size, {x, y}, color, line.data(), line.data() + line.size());
        y += lineHeight;
    }
}

// The fill grows from the left inside a margin. In a 200 x 40 area the margin is min(8, 6) = 6, so
// a value of 0.5 fills 94 of the 188 pixels left.
void PaintSlider(const Slider& slider, const PixelRect& area, ImDrawList& list) {
    const float inset = std::min(area.height() * 0.2f, 6.0f);
    const ImVec2 min(area.min.x + inset, area.min.y + inset);
    const ImVec2 max(min.x + (area.width() - 2 * inset) * slider.normalizedValue(), area.max.y - inset);
    // A value of 0, or an area narrower than its two margins, leaves nothing to fill.
    if (max.x > min.x) list.AddRectFilled(min, max, IM_COL32(90, 200, 255, 255), area.height() * 0.3f);
}

// The box is sized by the shorter side and sits near the left edge, centred vertically. In a 100 x
// 40 area it is 24 pixels wide, 7.2 from the left and 8 from the top, and its mark is 14.4 wide.
void PaintToggle(const Toggle& toggle, const PixelRect& area, ImDrawList& list) {
    const float side = std::min(area.width(), area.height()) * 0.6f;
    const ImVec2 min(area.min.x + side * 0.3f, (area.min.y + area.max.y - side) * 0.5f);
    const ImVec2 max(min.x + side, min.y + side);
    list.AddRect(min, max, IM_COL32_WHITE, 0, 0, std::max(2.0f, side * 0.08f));
    if (toggle.isOn()) {
        list.AddRectFilled({min.x + side * 0.2f, min.y + side * 0.2f}, {max.x - side * 0.2f, max.y - side * 0.2f},
                           IM_COL32(90, 220, 120, 255));
    }
}

}  // namespace

void CanvasPainter::Paint(const Engine& engine, ImDrawList& list, const ScreenMapping& mapping) {
    for (const Transform* root : engine.rootObjects()) Visit(*root, false, list, mapping);
}

void CanvasPainter::Visit(const Transform& at, bool underCanvas, ImDrawList& list, const ScreenMapping& mapping) {
    const GameObject& object = at.gameObject();
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!object.activeInHierarchy()) return;
    underCanvas = underCanvas || object.GetComponent<Canvas>();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    bool clipped = false;
    // An object without a rectangle paints nothing itself, but its children are still visited.
    if (underCanvas && rect) {
        const PixelRect area = ToPixels(rect->screenRect(), mapping);
        // Text grows with the widget's scale (a popup opening from small, say).
        const float local = rect->rect().height;
        // A rectangle 100 high that shows 50 high on screen gives 0.5 and halves its text. A
        // height of zero falls back to 1 to avoid the division.
        const float widgetScale = local > 0 ? rect->screenRect().height / local : 1;
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic)) PaintImage(*image, area, list, textures_);
            if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                PaintText(*text, area, mapping.scale() * widgetScale, list, font_);
            }
        }
        if (const Slider* slider = object.GetComponent<Slider>(); slider && slider->enabled()) {
            PaintSlider(*slider, area, list);
        }
        if (const Toggle* toggle = object.GetComponent<Toggle>(); toggle && toggle->enabled()) {
            PaintToggle(*toggle, area, list);
        }
        if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
            // Pushed after the object's own graphics, so it cuts only the children. The last
            // argument intersects it with the clip already in force, which keeps a nested scroll
            // view inside the outer one.
            list.PushClipRect(area.min, area.max, true);
            clipped = true;
        }
    }
    for (const Transform* child : at.children()) Visit(*child, underCanvas, list, mapping);
    if (clipped) list.PopClipRect();
}

}  // namespace engine
