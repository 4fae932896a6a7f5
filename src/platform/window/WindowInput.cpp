/*
 * Collects SDL events as they arrive and turns them into one frame's input when polled. Handle
 * updates held keys, buttons, the mouse position and the fingers; Poll copies them out and then
 * clears what belongs to a single frame. Events are placed with the mapping in force when they
 * arrive, so SetMapping must come before the events it is meant for.
 */
#include "platform/window/WindowInput.h"

#include <SDL.h>

#include "platform/window/SdlKeys.h"

namespace engine {

// Edges are stored apart from the held state, so a key tapped between two polls is still reported
// as both pressed and released, though held is already false.
template <size_t Count>
void WindowInput::Buttons<Count>::Press(size_t index) {
    if (held[index]) return;  // key repeat
    held.set(index);
    down.set(index);
}

template <size_t Count>
void WindowInput::Buttons<Count>::Release(size_t index) {
    // Ignoring what is not held lets ReleaseAll run over every index without inventing releases,
    // and drops the late key-up after it.
    if (!held[index]) return;
    held.reset(index);
    up.set(index);
}

template <size_t Count>
void WindowInput::Buttons<Count>::Report(ButtonStates<Count>& frame) {
    frame.held = held;
    frame.pressed = down;
    frame.released = up;
    // Only the edges are cleared; held carries over to the next frame.
    down.reset();
    up.reset();
}

namespace {

int MouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

void WindowInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = KeyFromScancode(event.key.keysym.scancode)) {
                event.type == SDL_KEYDOWN ? keys_.Press(size_t(*key)) : keys_.Release(size_t(*key));
            }
            break;
        case SDL_MOUSEMOTION:
            // SDL also sends mouse events made up from touches; these are skipped so that a finger
            // does not move the mouse.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                mousePosition_ = mapping_.ToScreen(float(event.motion.x), float(event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger itself is reported
            // The position is taken before the button is looked at, so a click is reported where
            // it happened even without a motion event.
            mousePosition_ = mapping_.ToScreen(float(event.button.x), float(event.button.y));
            const int button = MouseButton(event.button.button);
            if (button < 0) break;
            event.type == SDL_MOUSEBUTTONDOWN ? mouse_.Press(size_t(button)) : mouse_.Release(size_t(button));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Touched(event);
            break;
        default:
            break;
    }
}

// A finger at (0.5, 0.5) of a 1280 by 720 window is at pixel (640, 360), which maps to screen
// point (960, 540).
void WindowInput::Touched(const SDL_Event& event) {
    const auto& finger = event.tfinger;
    // Touch positions are fractions of the window.
    const Vector2 at = mapping_.ToScreen(finger.x * float(mapping_.pixelWidth), finger.y * float(mapping_.pixelHeight));
    auto found = fingers_.find(finger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (found != fingers_.end()) return;
        const int id = nextFinger_++;
        // The widget test is made once, where the finger lands, and its result stays with the
        // touch however far it moves. Ids count up from 0 and are not reused, unlike SDL's finger
        // ids.
        fingers_[finger.fingerId] = {id, {id, at, TouchPhase::Began, overWidget_ && overWidget_(at)}, at};
        return;
    }
    if (found == fingers_.end()) return;
    found->second.touch.position = at;
    // The finger is only marked here, as Poll still has to report its end.
    if (event.type == SDL_FINGERUP) found->second.ending = true;
}

void WindowInput::ReleaseAll() {
    for (size_t key = 0; key < size_t(kKeyCodeCount); ++key) keys_.Release(key);
    for (size_t button = 0; button < size_t(kMouseButtonCount); ++button) mouse_.Release(button);
    for (auto& [id, finger] : fingers_) finger.ending = true;
}

void WindowInput::Poll(InputState& state) {
    keys_.Report(state.keys);
    mouse_.Report(state.mouseButtons);
    state.mousePosition = mousePosition_;
    for (auto& [id, finger] : fingers_) {
        Touch& touch = finger.touch;
        // Began is tested before ending, so a tap that starts and finishes between two polls shows
        // as Began in one frame and Ended in the next.
        if (!finger.begun) {
            touch.phase = TouchPhase::Began;
            finger.begun = true;
        } else if (finger.ending) {
            touch.phase = TouchPhase::Ended;
        } else {
            touch.phase = touch.position == finger.reported ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // Kept for the next poll, which compares against it to tell Moved from Stationary.
        finger.reported = touch.position;
        state.touches.push_back(touch);
    }
    // Removed only after the Ended touch has been handed over.
    std::erase_if(fingers_, [](const auto& entry) { return entry.second.touch.phase == TouchPhase::Ended; });
}

}  // namespace engine
