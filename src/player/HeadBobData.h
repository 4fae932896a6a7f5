#pragma once
#include "platform/math/Curve.h"
#include "platform/resources/DataAsset.h"

// Head-bob settings, shared: two curves scrolled sideways and up and down while walking, and
// the factors for running, crouching and the pure backwards or sideways stick.
class HeadBobData : public engine::DataAsset {
    ENGINE_TYPE(HeadBobData, engine::DataAsset)
public:
    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    float xAmplitude = 0;
    float yAmplitude = 0;
    float xFrequency = 0;  // per second
    float yFrequency = 0;
    float runAmplitudeMultiplier = 0;
    float runFrequencyMultiplier = 0;
    float crouchAmplitudeMultiplier = 0;  // the crouch values win over the run values
    float crouchFrequencyMultiplier = 0;

    // Written by HeadBob's construction from the movement controller's speed factors.
    float MoveBackwardsFrequencyMultiplier() const { return moveBackwardsFrequencyMultiplier_; }
    void MoveBackwardsFrequencyMultiplier(float value) { moveBackwardsFrequencyMultiplier_ = value; }
    float MoveSideFrequencyMultiplier() const { return moveSideFrequencyMultiplier_; }
    void MoveSideFrequencyMultiplier(float value) { moveSideFrequencyMultiplier_ = value; }

private:
    friend struct HeadBobDataFields;
    float moveBackwardsFrequencyMultiplier_ = 0;
    float moveSideFrequencyMultiplier_ = 0;
};
