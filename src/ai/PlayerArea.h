#pragma once
#include "ai/FieldOfView.h"

// The player's eyes: they look for enemy soldiers, only on a collider's own object. The player's
// weapons aim at the first enemy listed.
class PlayerArea : public FieldOfView {
    ENGINE_TYPE(PlayerArea, FieldOfView)
public:
    // The player scanner made most recently.
    inline static engine::Ref<PlayerArea> Instance;

protected:
    void Awake() override;
    bool IsTarget(const engine::Transform& t) const override;
};
