/*
 * Keeps the flag in engine-local storage; getter and setter share one reference to it, so a write
 * shows in the next read.
 */
#include "platform/input/TouchInput.h"

#include "platform/core/EngineLocal.h"

namespace engine {
namespace {

struct Settings {
    bool uiCompatibility = false;
};

bool& UICompatibility() { return EngineLocal<Settings>().uiCompatibility; }

}  // namespace

bool TouchInput::uiCompatibility() { return UICompatibility(); }
void TouchInput::SetUICompatibility(bool enabled) { UICompatibility() = enabled; }

}  // namespace engine
