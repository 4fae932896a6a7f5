#pragma once
#include "platform/core/Component.h"

// Keeps a marker (a sign, a label) turned toward the main camera. It is mirrored once so that
// its front, authored facing away, reads the right way round.
class LookAtCamera : public engine::Component {
    ENGINE_TYPE(LookAtCamera, engine::Component)

protected:
    void Start() override;
    void Update() override;
};
