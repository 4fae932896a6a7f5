#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "player/PerlinNoiseScroller.h"

class PerlinNoiseData;

// Moves and/or turns its own object by smooth noise after all updates: each enabled axis is set
// to the noise value itself, the others keep their current value.
class CameraBreathing : public engine::Component {
    ENGINE_TYPE(CameraBreathing, engine::Component)
public:
    PerlinNoiseData* data = nullptr;
    bool x = true;
    bool y = true;
    bool z = true;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    friend struct CameraBreathingFields;
    engine::Vector3 Driven(engine::Vector3 current, engine::Vector3 noise) const;

    std::unique_ptr<PerlinNoiseScroller> m_perlinNoiseScroller;
    engine::Vector3 m_finalRot;
    engine::Vector3 m_finalPos;
};
