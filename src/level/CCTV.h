#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// A security camera that a bullet breaks: it leaves its broken copy and goes.
class CCTV : public engine::Component {
    ENGINE_TYPE(CCTV, engine::Component)
public:
    engine::Ref<engine::Transform> CrackOBJ;  // template of the broken camera

    void OnTriggerEnter(engine::Collider& other) override;
};
