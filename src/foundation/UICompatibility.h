#pragma once
#include "platform/core/Component.h"

// Bound to a user-interface toggle: whether touches over widgets still count as gestures.
class UICompatibility : public engine::Component {
    ENGINE_TYPE(UICompatibility, engine::Component)
public:
    void SetCompatibility(bool value);
};
