#pragma once
#include "platform/core/Component.h"

// A bullet in flight. Props that bullets break (security cameras) recognise them by this component.
class BulletHandler : public engine::Component {
    ENGINE_TYPE(BulletHandler, engine::Component)
public:
    float Speed = 0;
    bool Shotgun = false;  // a shotgun pellet makes no wall-impact sound
};
