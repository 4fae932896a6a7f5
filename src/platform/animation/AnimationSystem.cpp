/*
 * Keeps enabled animators in a list and stores each one's index in the animator, so joining twice
 * is harmless and leaving needs no search. AdvanceAll runs one update mode per pass. An animator
 * that leaves during a pass becomes a null entry, and the list is closed up once no pass is
 * running.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
    if (animator.systemSlot_ >= 0) return;
    animator.systemSlot_ = int(animators_.size());
    animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator.systemSlot_ < 0) return;
    // Erasing here would shift later animators, so a running pass could skip one and their stored
    // slots would be wrong.
    animators_[animator.systemSlot_] = nullptr;
    animator.systemSlot_ = -1;
    hasGaps_ = true;
    if (walking_ == 0) Compact();
}

void AnimationSystem::FixedStep(float stepSeconds) { AdvanceAll(AnimatorUpdateMode::AnimatePhysics, stepSeconds); }

void AnimationSystem::AfterUpdates() {
    AdvanceAll(AnimatorUpdateMode::Normal, engine_.clock().deltaTime());
    AdvanceAll(AnimatorUpdateMode::UnscaledTime, engine_.clock().unscaledDeltaTime());
}

void AnimationSystem::AdvanceAll(AnimatorUpdateMode mode, float seconds) {
    // Clip events may enable or disable animators; those enabled now wait for the next pass.
    ++walking_;
    // Walked by index because an animator added meanwhile may reallocate the list.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i];
        if (animator && animator->updateMode == mode) animator->Advance(seconds);
    }
    --walking_;
    if (walking_ == 0 && hasGaps_) Compact();
}

void AnimationSystem::Compact() {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    // With the middle of three gone, the last one's slot goes from 2 to 1.
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemSlot_ = int(i);
    hasGaps_ = false;
}

}  // namespace engine
