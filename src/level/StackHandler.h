#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// A coin stack in the level. Released, it becomes a flying coin icon and leaves the level; the
// exit door stays shut while any stack is left.
class StackHandler : public engine::Component {
    ENGINE_TYPE(StackHandler, engine::Component)
public:
    static constexpr float kReleaseDelay = 0.25f;  // real seconds

    engine::Ref<engine::GameObject> UIImage;  // the coin icon template
    bool OnHold = false;                      // waits to be released instead of releasing itself

    // Releases the stack, whether or not it is held.
    void HoldOver();
    // The release: the icon appears a moment later and the stack goes. Started on this stack.
    engine::Routine SpawnImage();

protected:
    void Start() override;
};
