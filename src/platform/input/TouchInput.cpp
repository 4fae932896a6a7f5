#include "platform/input/TouchInput.h"

namespace engine {
namespace {

bool& UICompatibility() {
    static bool enabled = false;
    return enabled;
}

}  // namespace

bool TouchInput::uiCompatibility() { return UICompatibility(); }
void TouchInput::SetUICompatibility(bool enabled) { UICompatibility() = enabled; }

}  // namespace engine
