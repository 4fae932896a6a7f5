#pragma once
#include <optional>

#include "platform/input/KeyCode.h"

namespace engine {

// The engine's key for an SDL scancode (a key's place on the keyboard, whatever its layout
// prints on it, so W/A/S/D stay under the left hand); nothing for keys the engine does not know.
std::optional<KeyCode> KeyFromScancode(int scancode);

}  // namespace engine
