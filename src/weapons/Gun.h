#pragma once
#include <cstdint>

#include "platform/core/Component.h"

// A weapon pickup lying in the level: the player walking into it switches to its gun.
class Gun : public engine::Component {
    ENGINE_TYPE(Gun, engine::Component)
public:
    int32_t WeaponID = 0;  // the gun index it gives

    void OnTriggerEnter(engine::Collider& other) override;
};
