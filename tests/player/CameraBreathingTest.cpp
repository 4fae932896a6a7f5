// Breathing: smooth noise on the chosen axes of position or rotation, in game time.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/CameraBreathing.h"
#include "player/PerlinNoiseData.h"
#include "player/PerlinNoiseScroller.h"

namespace {

using engine::Vector3;
using Target = PerlinNoiseData::TransformTarget;

// The offset moves by frequency times game time: 300 frames of 1/30 s at frequency 3 make 30
// units. An amplitude of 2 allows noise from -1 to 1, half to each side of zero.
TEST(PerlinNoiseScrollerTest, StartsSomewhereInTheFirst32UnitsAndWandersWithinHalfTheAmplitude) {
    engine::Engine engine(7);
    PerlinNoiseData data;
    data.amplitude = 2;
    data.frequency = 3;
    PerlinNoiseScroller scroller(data);
    const Vector3 start = scroller.noiseOffset();
    // Only the start is bound to 0..32; the offset later runs past it, as the 30 units travelled
    // show.
    for (float offset : {start.x, start.y, start.z}) {
        EXPECT_GE(offset, 0);
        EXPECT_LE(offset, 32);
    }
    Vector3 previous;
    float largestStep = 0, largest = 0;
    for (int frame = 0; frame < 300; ++frame) {
        engine.Step();
        scroller.UpdateNoise();
        const Vector3 noise = scroller.Noise();
        for (float value : {noise.x, noise.y, noise.z}) largest = std::max(largest, std::fabs(value));
        // Frame 0 has no earlier noise to compare with, so its step is left out. Each frame moves
        // the offset by just 0.1, which is why a jump of 0.6 or more would mean the noise is not
        // smooth.
        if (frame > 0) largestStep = std::max(largestStep, (noise - previous).magnitude());
        previous = noise;
    }
    EXPECT_NEAR(scroller.noiseOffset().x - start.x, 300 * 3 / 30.0f, 1e-2f);
    EXPECT_LE(largest, 1.0f);
    EXPECT_GT(largest, 0.1f) << "it moves";
    EXPECT_LT(largestStep, 0.6f) << "smoothly";
}

// The local position and angles of a breathing object after `frames` frames at `timeScale`.
std::pair<Vector3, Vector3> Breathe(Target target, bool withData, float timeScale, int frames) {
    // The fixed seed gives each call the same starting noise, so that results from separate calls
    // can be compared.
    engine::Engine engine(3);
    engine.clock().SetTimeScale(timeScale);
    PerlinNoiseData data;
    data.transformTarget = target;
    data.amplitude = 4;
    data.frequency = 1;
    engine::GameObject& object = engine.CreateObject("Breath");
    // Every axis starts at a value of its own, which lets the tests tell an axis that was left
    // alone from one that was overwritten.
    object.transform().SetLocalPosition({1, 2, 3});
    object.transform().SetLocalEulerAngles({0, 0, 5});
    CameraBreathing& breathing = object.AddComponent<CameraBreathing>();
    // The component keeps a pointer to `data`, which therefore has to live through all the steps
    // below.
    breathing.data = withData ? &data : nullptr;
    // With x off, position x and angle x must keep their starting values whatever the target is.
    breathing.x = false;
    for (int i = 0; i < frames; ++i) engine.Step();
    return {object.transform().localPosition(), object.transform().localEulerAngles()};
}

// An amplitude of 4 keeps the noise within 2 of zero, and 0.01 is left for rounding. The noise
// replaces the starting value: added to the starting 2 it could reach 4.
TEST(CameraBreathingTest, DrivesOnlyTheChosenAxesOfTheChosenTarget) {
    const auto [position, angles] = Breathe(Target::Position, true, 1, 20);
    EXPECT_EQ(position.x, 1) << "axis x is off";
    EXPECT_LT(std::fabs(position.y), 2.01f) << "set to the noise, not added to 2";
    EXPECT_LT(std::fabs(position.z), 2.01f);
    EXPECT_NEAR(angles.z, 5, 1e-3f) << "rotation untouched";

    const auto [keptPosition, turned] = Breathe(Target::Rotation, true, 1, 20);
    EXPECT_EQ(keptPosition, Vector3(1, 2, 3));
    // Angles read back as 0..360, so a roll of -1 appears as 359 and has to be unwrapped before
    // its size is checked.
    const float roll = turned.z > 180 ? turned.z - 360 : turned.z;
    EXPECT_LT(std::fabs(roll), 2.01f);

    const auto [bothPosition, bothAngles] = Breathe(Target::Both, true, 1, 20);
    EXPECT_NE(bothPosition.y, 2);
    EXPECT_NE(bothAngles.z, 5);
}

// Forty frames at a time scale of 0.05 hold as much game time as two frames at full speed, 40 *
// 0.05 = 2, so both runs must end at the same noise.
TEST(CameraBreathingTest, WithoutDataTheTransformStaysAndInSlowMotionTheNoiseCrawls) {
    const auto [position, angles] = Breathe(Target::Both, false, 1, 20);
    EXPECT_EQ(position, Vector3(1, 2, 3));
    EXPECT_NEAR(angles.z, 5, 1e-3f);

    // The same seed: the same start, so the slowed noise sits where the normal one was a
    // twentieth of the time in.
    const Vector3 slowed = Breathe(Target::Position, true, 0.05f, 40).first;
    const Vector3 normal = Breathe(Target::Position, true, 1, 2).first;
    EXPECT_NEAR(slowed.y, normal.y, 1e-4f);
    EXPECT_NEAR(slowed.z, normal.z, 1e-4f);
}

}  // namespace
