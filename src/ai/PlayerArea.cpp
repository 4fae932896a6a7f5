/*
 * Publishes the newest player scanner through Instance and accepts as targets only objects that
 * themselves carry an AIController.
 */
#include "ai/PlayerArea.h"

#include "ai/AIController.h"
#include "platform/core/GameObject.h"

ENGINE_DEFINE_TYPE(PlayerArea, "PlayerArea") {}

void PlayerArea::Awake() { Instance = this; }

bool PlayerArea::IsTarget(const engine::Transform& t) const {
    return t.gameObject().GetComponent<AIController>() != nullptr;
}
