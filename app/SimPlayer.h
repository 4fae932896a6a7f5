#pragma once
#include <optional>

#include "SimFrame.h"

namespace engine {
class Engine;
class TypeInfo;
}  // namespace engine

// What the trace shows of the first-person player: where the body stands, where the view looks
// and whether the mover is on the ground.
class SimPlayer {
public:
    SimPlayer();

    // Yaw in degrees 0..360 (0 faces +z, 90 faces +x), pitch in degrees -180..180 (positive looks
    // down); none while no body is active.
    std::optional<SimPose> Read(const engine::Engine& engine) const;

private:
    const engine::TypeInfo* body_;
    const engine::TypeInfo* view_;
};
