/*
 * Each frame places its object at the target's position plus a world-space offset and turns it to
 * face the target; without a target it does nothing.
 */
#include "weapons/FollowTarget.h"

#include "platform/core/Transform.h"
#include "platform/scene/FieldCodecs.h"

ENGINE_DEFINE_TYPE(FollowTarget, "FollowTarget") {
    type.Field("target", &FollowTarget::target)
        .Field("offset", &FollowTarget::offset)
        .Field("Targetoffset", &FollowTarget::Targetoffset);
}

void FollowTarget::Awake() { Instance = this; }

void FollowTarget::Update() {
    const engine::Transform* followed = target.get();
    if (!followed) return;
    engine::Transform& self = transform();
    // Unparented so that a former parent's movement can't carry it along.
    self.SetParent(nullptr);
    self.SetPosition(followed->position() + offset);
    self.LookAt(*followed);
}
