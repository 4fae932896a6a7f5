#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
class RectTransform;
}  // namespace engine

// The panel buttons the bot presses to get on: the menu's play button, the objective panels'
// action buttons, the information panel's close and the level end's continue. A button is due
// once it has been on screen, on top, for a moment, as a player takes in a panel before tapping.
class AutoPlayPanels {
public:
    // `goOn`: whether the level end's continue button is pressed too.
    explicit AutoPlayPanels(bool goOn) : goOn_(goOn) {}

    // The button to press on this frame of real time `now` (seconds), or null.
    const engine::RectTransform* Due(engine::Engine& engine, double now);
    // Whether, at the last Due, some button was on screen (the bot waits while a panel is up).
    bool showing() const { return showing_; }
    // Forgets what was on screen (a reloaded scene).
    void Clear() { shown_.clear(); }

private:
    struct Shown {
        std::string path;
        double since = 0;
        double pressed = -1;
    };
    Shown& Entry(const std::string& path);
    static const engine::RectTransform* OnTop(engine::Engine& engine, const std::string& path);

    bool goOn_;
    bool showing_ = false;
    std::vector<Shown> shown_;
};
