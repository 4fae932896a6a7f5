#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

// Keeps widget transforms in step with their rectangles once before and once after the frame's
// updates, so code that reads widget transforms directly (positions of icons, tween targets)
// sees where the layout puts them. Each pass visits only the widgets whose placement may have
// changed since they were last placed (see RectTransform), and every active widget when the screen
// has changed size. Made by the first widget that wakes.
class UILayout : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Layout;
    explicit UILayout(Engine& engine) : engine_(engine) {}
    void BeginFrame() override { ReconcileDue(); }
    void AfterUpdates() override { ReconcileDue(); }
    // The widget goes on the next pass (RectTransform keeps it there once).
    void Due(Handle widget) { due_.push_back(widget); }

private:
    void ReconcileDue();
    Engine& engine_;
    std::vector<Handle> due_;
    std::vector<Handle> passing_;
    int screenWidth_ = -1;
    int screenHeight_ = -1;
};

}  // namespace engine
