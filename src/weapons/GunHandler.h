#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// A tossed gun lying in the level. Drawn into a holder, it disappears once within a unit of it.
class GunHandler : public engine::Component {
    ENGINE_TYPE(GunHandler, engine::Component)
public:
    float Distance = 0;
    engine::Ref<engine::Transform> Target;  // the holder it is drawn into
    int32_t Bullets = 0;                    // rounds left when it was tossed

    void Pickup(engine::Transform& GetParent);

protected:
    void Update() override;
};
