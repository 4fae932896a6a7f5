/*
 * Supplies FieldOfView's target test and makes the scanner that woke last the shared one.
 */
#include "ai/AIArea.h"

#include "platform/core/GameObject.h"
#include "weapons/WeaponHandler.h"

ENGINE_DEFINE_TYPE(AIArea, "AIArea") {}

void AIArea::Awake() { Instance = this; }

bool AIArea::IsTarget(const engine::Transform& t) const {
    return t.gameObject().GetComponentInParent<WeaponHandler>() != nullptr;
}
