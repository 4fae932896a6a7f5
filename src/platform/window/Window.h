#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
typedef void* SDL_GLContext;

namespace engine {

struct WindowOptions {
    std::string title = "stillshot";
    int width = 1280;
    int height = 720;
    bool hidden = false;     // screenshots draw off screen
    bool resizable = true;
};

// An SDL2 window with an OpenGL 3.3 core context, current on this thread. Throws
// std::runtime_error naming what failed when there is no display or no such context.
class Window {
public:
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }
    // Pixels of the drawable area (not window units, which differ on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    bool minimised() const;
    void SetVSync(bool on);
    void Swap();

    // True when SDL can reach a display (an X server or Wayland compositor).
    static bool DisplayAvailable();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace engine
