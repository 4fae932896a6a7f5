/*
 * Registers the head-bob curves and factors with the engine's type system by name.
 */
#include "player/HeadBobData.h"

#include "platform/scene/FieldCodecs.h"

// HeadBobData names this struct as a friend, which lets it take pointers to the two private
// direction factors. Those two are registered under names that differ from their members, so
// renaming a member leaves the registered name alone.
struct HeadBobDataFields {
    static void Declare(engine::TypeBuilder<HeadBobData>& type) {
        using H = HeadBobData;
        type.Field("xCurve", &H::xCurve)
            .Field("yCurve", &H::yCurve)
            .Field("xAmplitude", &H::xAmplitude)
            .Field("yAmplitude", &H::yAmplitude)
            .Field("xFrequency", &H::xFrequency)
            .Field("yFrequency", &H::yFrequency)
            .Field("runAmplitudeMultiplier", &H::runAmplitudeMultiplier)
            .Field("runFrequencyMultiplier", &H::runFrequencyMultiplier)
            .Field("crouchAmplitudeMultiplier", &H::crouchAmplitudeMultiplier)
            .Field("crouchFrequencyMultiplier", &H::crouchFrequencyMultiplier)
            .Field("MoveBackwardsFrequencyMultiplier", &H::moveBackwardsFrequencyMultiplier_)
            .Field("MoveSideFrequencyMultiplier", &H::moveSideFrequencyMultiplier_);
    }
};

ENGINE_DEFINE_TYPE(HeadBobData, "HeadBobData") { HeadBobDataFields::Declare(type); }
