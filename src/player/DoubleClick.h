#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

class PlayerInput;

// A tappable screen area of the auto-aim rig: a tap raises the rig's jump flag for 0.75 s of
// game time (longer while the world is slowed).
class DoubleClick : public engine::Component, public engine::PointerClickHandler {
    ENGINE_TYPE(DoubleClick, engine::Component)
public:
    engine::Ref<PlayerInput> Player;

    // Each tap starts its own wait; the first to end clears the flag.
    void OnPointerClick() override;

private:
    engine::Routine Jump();
};
