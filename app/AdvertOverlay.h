#pragma once

namespace engine {
class Engine;
class GuiLayer;
}  // namespace engine

// The advert the advertising SDK is showing, as the player sees it: full screen over the game,
// with the seconds it has left and a close control (which, for a rewarded video, says that
// closing early earns nothing). Drawn among the host's panels, in an ImGui frame.
class AdvertOverlay {
public:
    AdvertOverlay(engine::Engine& engine, engine::GuiLayer& gui) : engine_(engine), gui_(gui) {}

    void Draw();
    // True once after the close control was clicked: the host closes the advert early.
    bool TakeClose();

private:
    engine::Engine& engine_;
    engine::GuiLayer& gui_;
    bool close_ = false;
};
