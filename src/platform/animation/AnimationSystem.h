#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class Animator;
enum class AnimatorUpdateMode;

// Advances every enabled animator of an engine, in the order they were enabled: after the
// per-frame hooks for game-time and real-time animators, so what those hooks set (triggers,
// states) shows in the same frame; in each fixed step for physics-step animators, so those
// follow the fixed step the game sets. Animators join when enabled and leave when disabled.
class AnimationSystem : public Service {
public:
    static constexpr ServicePlace kPlace = ServicePlace::Animation;
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    void Add(Animator& animator);
    void Remove(Animator& animator);

    void FixedStep(float stepSeconds) override;
    void AfterUpdates() override;

private:
    void AdvanceAll(AnimatorUpdateMode mode, float seconds);
    void Compact();

    Engine& engine_;
    std::vector<Animator*> animators_;  // null where one left while the list was being walked
    int walking_ = 0;
    bool hasGaps_ = false;
};

}  // namespace engine
