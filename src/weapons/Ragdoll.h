#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// On a player ragdoll template: shows the selected gun in the ragdoll's hands.
class Ragdoll : public engine::Component {
    ENGINE_TYPE(Ragdoll, engine::Component)
public:
    std::vector<engine::Ref<engine::GameObject>> Guns;  // gun models by gun index

    void GetWeapon();

protected:
    void Start() override { GetWeapon(); }
};
