#pragma once
#include "platform/core/Component.h"

// Marks the transform below the player rig that holds the weapon models.
class WeaponHolder : public engine::Component {
    ENGINE_TYPE(WeaponHolder, engine::Component)
};
