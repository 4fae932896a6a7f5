#pragma once
#include "platform/core/Component.h"

// Removes a short-lived effect a fixed time after it appears.
class ClearParticle : public engine::Component {
    ENGINE_TYPE(ClearParticle, engine::Component)
public:
    static constexpr float kUiLifetime = 1.5f;
    static constexpr float kWorldLifetime = 5;

    bool UI = false;  // an effect on the user interface, which lives shorter

protected:
    void Start() override;
};
