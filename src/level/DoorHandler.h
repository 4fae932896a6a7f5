#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

// The exit door: opened by the level hub once the level is clear; the player walking in with
// the objective done ends the level. Its object's sound source holds the opening sound.
class DoorHandler : public engine::Component {
    ENGINE_TYPE(DoorHandler, engine::Component)
public:
    engine::Ref<engine::Animator> m_Animator;   // disabled until the door opens; it then plays the opening
    engine::Ref<engine::GameObject> Particle;   // effect at the door
    engine::Ref<engine::GameObject> CanvasOBJ;  // the door's sign

    // Safe to call every frame: the door opens, and sounds, once.
    void OpenDoor();
    bool isOpen() const;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
};
