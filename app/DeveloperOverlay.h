#pragma once
#include <deque>
#include <string>

#include "FrameSplit.h"
#include "SimHubFields.h"
#include "platform/core/Debug.h"

namespace engine {
class Engine;
class GameObject;
class WindowRenderer;
}  // namespace engine

// The developer overlay (F1): frame time and its split between game logic, physics and
// drawing, the time scale, the level and its flags, the latest debug console messages, and a
// tree of the active objects with every declared field of their components.
class DeveloperOverlay {
public:
    DeveloperOverlay(engine::Engine& engine, engine::WindowRenderer& renderer);
    ~DeveloperOverlay();

    void Toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    void FrameStarted(double seconds) { frameSeconds_ = seconds; }
    // The split of the frame just played; the overlay shows the last one it was given.
    void FrameEnded(const FrameSplit& split) { split_ = split; }
    void Draw();

private:
    void DrawTimes();
    void DrawLevel();
    void DrawMessages();
    void DrawObject(const engine::GameObject& object);

    engine::Engine& engine_;
    engine::WindowRenderer& renderer_;
    SimHubFields hub_;
    bool shown_ = false;
    double frameSeconds_ = 0;
    FrameSplit split_;
    std::deque<std::string> messages_;
    engine::Debug::Sink previousSink_;
};
