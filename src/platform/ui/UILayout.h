#pragma once
#include "platform/core/Engine.h"

namespace engine {

// Keeps every live widget's transform in step with its rectangle once before and once after the
// frame's updates, so code that reads widget transforms directly (positions of icons, tween
// targets) sees where the layout puts them. Made by the first widget that wakes.
class UILayout : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Layout;
    explicit UILayout(Engine& engine) : engine_(engine) {}
    void BeginFrame() override { ReconcileAll(); }
    void AfterUpdates() override { ReconcileAll(); }

private:
    void ReconcileAll();
    Engine& engine_;
};

}  // namespace engine
