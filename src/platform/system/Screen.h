#pragma once

namespace engine {

// The size of the drawable screen in pixels, the current engine's. Headless runs use a fixed
// landscape phone size; the host sets the real one.
class Screen {
public:
    Screen() = delete;
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
