#pragma once
#include "platform/core/Engine.h"
#include "platform/rendering/RenderBackend.h"

namespace engine {

// Hands the frame's draw list to the installed render backend at the end of each frame.
class RenderServer : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Rendering;
    explicit RenderServer(Engine& engine) : engine_(engine) {}

    // Not owned; null (the default) draws nothing and collects nothing.
    void SetBackend(RenderBackend* backend) { backend_ = backend; }

    void EndFrame() override;
    // What would be drawn now (a host redrawing a held frame).
    void Collect(DrawList& list) const;

private:
    Engine& engine_;
    RenderBackend* backend_ = nullptr;
    DrawList list_;  // kept so its storage is reused frame to frame
};

}  // namespace engine
