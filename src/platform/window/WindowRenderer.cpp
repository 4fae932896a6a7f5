/*
 * Draws a whole frame in layers, from the 3D scene up to the host's panels. The scene goes
 * straight into the framebuffer, while the tint, canvases and panels are gathered by ImGui between
 * BeginFrame and EndFrame.
 */
#include "platform/window/WindowRenderer.h"

#include <imgui.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/rendering/RenderServer.h"
#include "platform/window/Window.h"

#ifndef STILLSHOT_UI_FONT
#define STILLSHOT_UI_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace engine {

// canvas_ takes its font from gui_, so gui_ must stay declared before it in the class.
WindowRenderer::WindowRenderer(Window& window, Engine& engine)
    : window_(window), engine_(engine), gui_(window, STILLSHOT_UI_FONT), canvas_(gui_.canvasFont()) {}

// A time scale of 0.25 gives 0.21; 1 or faster gives 0, and Draw then skips the rectangle.
float WindowRenderer::SlowMotionTint(float timeScale) {
    return 0.28f * std::clamp(1.0f - timeScale, 0.0f, 1.0f);
}

void WindowRenderer::Draw(const DrawList& list) {
    scene_.Draw(list, engine_, window_.drawableWidth(), window_.drawableHeight());
    gui_.BeginFrame();
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    ImDrawList& background = *ImGui::GetBackgroundDrawList();
    if (const float tint = SlowMotionTint(engine_.clock().timeScale()); tint > 0) {
        background.AddRectFilled({0, 0}, size, ImGui::ColorConvertFloat4ToU32({0.15f, 0.35f, 0.75f, tint}));
    }
    // Shares the tint's draw list, where later additions cover earlier ones, so this must follow
    // the tint.
    canvas_.Paint(engine_, background, ScreenMapping::For(int(size.x), int(size.y)));
    if (panels_) panels_();
    gui_.EndFrame();
}

void WindowRenderer::Redraw() {
    DrawList list;
    engine_.Service<RenderServer>().Collect(list);
    Draw(list);
}

}  // namespace engine
