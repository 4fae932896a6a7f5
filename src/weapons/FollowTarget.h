#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

// On the main camera, disabled until the player dies: then it leaves the player's head and
// hovers above its target, looking down at it.
class FollowTarget : public engine::Component {
    ENGINE_TYPE(FollowTarget, engine::Component)
public:
    // The follower made most recently.
    inline static engine::Ref<FollowTarget> Instance;

    engine::Ref<engine::Transform> target;
    engine::Vector3 offset{0, 7.5f, 0};  // world axes
    engine::Vector3 Targetoffset{0, 7.5f, 0};

protected:
    void Awake() override;
    void Update() override;
};
