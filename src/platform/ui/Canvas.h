#pragma once
#include "platform/core/Component.h"

namespace engine {

// The root of a user-interface tree. A canvas with no rectangle above it covers the screen.
class Canvas : public Component {
    ENGINE_TYPE(Canvas, Component)
};

}  // namespace engine
