#pragma once
#include <functional>
#include <memory>

#include "platform/rendering/RenderBackend.h"
#include "platform/window/CanvasPainter.h"
#include "platform/window/GuiLayer.h"
#include "platform/window/SceneRenderer.h"

namespace engine {

class Engine;
class Window;

// The render backend of the desktop window: each frame the scene through the main camera, a
// blue-grey tint over it while the world runs slowed, every canvas over that, then whatever
// panels the host draws (`SetPanels`), into the current framebuffer. The host swaps or reads
// the picture afterwards.
class WindowRenderer : public RenderBackend {
public:
    WindowRenderer(Window& window, Engine& engine);

    void Draw(const DrawList& list) override;
    // Draws the scene as it stands now, without a frame (a paused or minimised-restore redraw).
    void Redraw();

    // Called between the canvas and the end of the ImGui frame.
    void SetPanels(std::function<void()> panels) { panels_ = std::move(panels); }
    GuiLayer& gui() { return gui_; }

    // The tint's alpha for a time scale: none at full speed, strongest when nearly stopped.
    static float SlowMotionTint(float timeScale);

private:
    Window& window_;
    Engine& engine_;
    GuiLayer gui_;
    SceneRenderer scene_;
    CanvasPainter canvas_;
    std::function<void()> panels_;
};

}  // namespace engine
