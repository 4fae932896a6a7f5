/*
 * Turns SDL scancodes into KeyCode values without keeping any state. Letters, digits, keypad
 * digits and function keys are converted by their offset within a run, and the switch takes the
 * keys that have no such run. Any other scancode gives nullopt, which WindowInput::Handle takes as
 * a key event to ignore.
 */
#include "platform/window/SdlKeys.h"

#include <SDL_scancode.h>

namespace engine {

std::optional<KeyCode> KeyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // SDL_SCANCODE_D lies 3 past SDL_SCANCODE_A, so it becomes KeyCode::A + 3. This holds only
        // while KeyCode keeps its letters consecutive and in alphabetical order; the ranges below
        // rely on the same for theirs.
        return KeyCode(int(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL numbers the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return KeyCode(int(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
    }
    // The keypad is numbered 1 to 9 then 0 as well, so its zero is also left to the switch.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return KeyCode(int(KeyCode::Keypad1) + (scancode - SDL_SCANCODE_KP_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return KeyCode(int(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        default: return std::nullopt;
    }
}

}  // namespace engine
