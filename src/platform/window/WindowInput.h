#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/window/ScreenMapping.h"

union SDL_Event;

namespace engine {

// The window's input source: the host hands it every SDL event, and at the start of each frame
// the input server polls what happened since the last frame. Keys by their place on the
// keyboard, the mouse's three buttons and position, and each finger of a touch screen
// (SDL's touch events: several at once) in screen points from the bottom left.
class WindowInput : public InputSource {
public:
    // Whether a screen point lies over a widget (PointerEvents::HitTest), for new touches.
    using OverWidget = std::function<bool(Vector2 screenPoint)>;
    explicit WindowInput(OverWidget overWidget) : overWidget_(std::move(overWidget)) {}

    // How window coordinates map to the screen; the host updates it when the window resizes.
    void SetMapping(const ScreenMapping& mapping) { mapping_ = mapping; }
    void Handle(const SDL_Event& event);
    // Everything is let go (the window lost focus): held keys and buttons come up next frame.
    void ReleaseAll();
    void Poll(InputState& state) override;

private:
    template <size_t Count>
    struct Buttons {
        std::bitset<Count> held, down, up;
        void Press(size_t index);
        void Release(size_t index);
        void Report(ButtonStates<Count>& frame);
    };
    struct Finger {
        int id;
        Touch touch;
        Vector2 reported;
        bool begun = false;
        bool ending = false;
    };
    void Touched(const SDL_Event& event);

    OverWidget overWidget_;
    ScreenMapping mapping_;
    Buttons<kKeyCodeCount> keys_;
    Buttons<kMouseButtonCount> mouse_;
    Vector2 mousePosition_;
    std::map<int64_t, Finger> fingers_;  // by SDL's finger id
    int nextFinger_ = 0;
};

}  // namespace engine
