#pragma once
#include <vector>

#include "platform/input/InputState.h"

namespace engine {

// An input source driven by code: headless runs, the simulator and tests say what the player
// does, and each change shows from the next frame on.
class ScriptedInput : public InputSource {
public:
    // Down for exactly one frame: GetKeyDown and GetKey on the next frame, GetKeyUp on the one after.
    void PressKey(KeyCode key);
    // Down and up again within the next frame: GetKeyDown and GetKeyUp on it, GetKey never.
    void TapKey(KeyCode key);
    // Down from the next frame until released.
    void HoldKey(KeyCode key);
    void ReleaseKey(KeyCode key);

    // The same for mouse buttons (0 left, 1 right, 2 middle).
    void PressMouseButton(int button);
    void HoldMouseButton(int button);
    void ReleaseMouseButton(int button);
    void SetMousePosition(Vector2 position) { mousePosition_ = position; }

    // Fingers: a touch begins on the next frame, is reported every frame while it lasts (moved or
    // stationary), and ends on the frame after EndTouch.
    void BeginTouch(int fingerId, Vector2 position, bool overWidget = false);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);

    void Poll(InputState& state) override;

private:
    template <size_t Count>
    struct Script {
        std::bitset<Count> held, goDown, goUp, goUpLater;
        void Press(size_t index) {
            goDown.set(index);
            goUpLater.set(index);
        }
        void Tap(size_t index) {
            goDown.set(index);
            goUp.set(index);
        }
        void Hold(size_t index) { goDown.set(index); }
        void Release(size_t index) { goUp.set(index); }
        void Advance(ButtonStates<Count>& frame);
    };
    struct Finger {
        Touch touch;
        Vector2 reported;
        bool begun = false;
        bool ending = false;
    };
    Finger* FindFinger(int fingerId);

    Script<kKeyCodeCount> keys_;
    Script<kMouseButtonCount> mouseButtons_;
    Vector2 mousePosition_;
    std::vector<Finger> fingers_;
};

}  // namespace engine
