#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

// The flying coin icon. It credits its coins the moment it appears, then glides to the coin
// counter in real time and goes once it is there.
class UIPosition : public engine::Component {
    ENGINE_TYPE(UIPosition, engine::Component)
public:
    static constexpr float kArrivedWithin = 0.25f;  // canvas world units

    engine::Ref<engine::Image> TargetImage;  // the coin counter, taken on the first frame
    bool TargetLocked = false;
    float Distance = 0;
    float Speed = 5;  // interpolation rate per real second

protected:
    void Start() override;
    void Update() override;
};
