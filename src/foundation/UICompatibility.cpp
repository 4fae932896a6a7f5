/*
 * Passes the toggle's value straight to the touch input's global setting.
 */
#include "foundation/UICompatibility.h"

#include "platform/input/TouchInput.h"

ENGINE_DEFINE_TYPE(UICompatibility, "UICompatibility") {}

void UICompatibility::SetCompatibility(bool value) { engine::TouchInput::SetUICompatibility(value); }
