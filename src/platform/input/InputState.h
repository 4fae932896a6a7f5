#pragma once
#include <bitset>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen during a frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;  // pixels from the bottom left
    TouchPhase phase = TouchPhase::Began;
    // The touch started over a user-interface widget. Sources that know the layout (a window
    // backend asking PointerEvents::HitTest) or scripts set it.
    bool overWidget = false;
};

// Keys or buttons during one frame: held at its end, and those that went down or up in it
// (a key can go down and up within one frame: pressed and released, not held).
template <size_t Count>
struct ButtonStates {
    std::bitset<Count> held;
    std::bitset<Count> pressed;
    std::bitset<Count> released;
};

inline constexpr int kMouseButtonCount = 3;  // left, right, middle

// Everything an input source reports for one frame.
struct InputState {
    ButtonStates<kKeyCodeCount> keys;
    ButtonStates<kMouseButtonCount> mouseButtons;
    Vector2 mousePosition;
    std::vector<Touch> touches;
};

// Where the input service reads each frame's input: the window backend when playing, a script
// in headless runs and tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills `state`, which starts empty, with what happened since the last poll.
    virtual void Poll(InputState& state) = 0;
};

}  // namespace engine
