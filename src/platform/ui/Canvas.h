#pragma once
#include "platform/core/Component.h"

namespace engine {

// The root of a user-interface tree. A canvas with no rectangle above it covers the screen.
class Canvas : public Component {
    ENGINE_TYPE(Canvas, Component)
protected:
    // A canvas decides whether its rectangle covers the screen: the layout must look again.
    void Awake() override { RectangleChanged(); }
    void OnDestroy() override { RectangleChanged(); }

private:
    void RectangleChanged();
};

}  // namespace engine
