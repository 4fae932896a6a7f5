#pragma once
#include "ai/FieldOfView.h"

// An enemy soldier's eyes: they look for the player rig, on a collider's own object or above it.
class AIArea : public FieldOfView {
    ENGINE_TYPE(AIArea, FieldOfView)
public:
    // The enemy scanner made most recently.
    inline static engine::Ref<AIArea> Instance;

protected:
    void Awake() override;
    bool IsTarget(const engine::Transform& t) const override;
};
