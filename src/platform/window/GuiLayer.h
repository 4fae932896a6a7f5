#pragma once
#include <string>

union SDL_Event;
struct ImFont;
struct ImGuiContext;

namespace engine {

class Window;

// Dear ImGui over the window, with its SDL2 and OpenGL 3 backends: the canvas and the host's
// own panels are drawn through it. The canvas font is a TrueType file, rasterised large so
// that big titles stay sharp.
class GuiLayer {
public:
    GuiLayer(Window& window, const std::string& fontFile);
    ~GuiLayer();
    GuiLayer(const GuiLayer&) = delete;
    GuiLayer& operator=(const GuiLayer&) = delete;

    // True when the host's panels want this event (the pointer is over one of them, say).
    bool Handle(const SDL_Event& event);
    bool wantsMouse() const;
    bool wantsKeyboard() const;
    void BeginFrame();
    void EndFrame();  // draws everything into the current framebuffer

    ImFont* canvasFont() const { return canvasFont_; }

private:
    ImGuiContext* context_ = nullptr;
    ImFont* canvasFont_ = nullptr;
};

}  // namespace engine
