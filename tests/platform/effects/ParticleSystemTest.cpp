// Particle effect timing: game or real time, loops, stop and clear, children, activation.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"

namespace engine::testing {
namespace {

// Runs particle effects frame by frame at 30 frames a second and checks when they emit, play, stay
// alive and stop. Effect builds each one with a duration of 1 s and particles that live 0.5025 s,
// and the tests count frames against those two numbers. The component plays from the moment it is
// added, so settings made afterwards reach an effect already under way.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Effect(const char* name, bool loop, Transform* parent = nullptr) {
        GameObject& object = engine.CreateObject(name, parent);
        auto& effect = object.AddComponent<ParticleSystem>();  // playOnAwake: playing already
        effect.loop = loop;
        effect.duration = 1;
        effect.startLifetime = 0.5025f;  // ends between frames at both speeds used here
        return effect;
    }
    Engine engine;
};

struct TimingCase {
    float timeScale;
    bool useUnscaledTime;
};

void PrintTo(const TimingCase& c, std::ostream* out) { *out << "time scale " << c.timeScale << (c.useUnscaledTime ? ", real time" : ", game time"); }

class ParticleTimingTest : public ParticleSystemTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ParticleTimingTest, AOneOffEffectEmitsForItsDurationAndPlaysUntilItsLastParticleDies) {
    const TimingCase c = GetParam();
    engine.clock().SetTimeScale(c.timeScale);
    ParticleSystem& effect = Effect("Flash", false);
    effect.useUnscaledTime = c.useUnscaledTime;
    // The effect began to play before its clock was chosen, so it is stopped and started again to
    // run wholly on the one under test.
    effect.Stop();
    effect.Play();
    // Frames for each second of the effect's own clock: 30 at full speed or in real time, about
    // 600 when game time runs at a twentieth.
    const double framesPerSecond = 30.0 / (c.useUnscaledTime ? 1 : c.timeScale);
    // Nine tenths of the duration, safely before emission ends: 27 frames, or 539 in slow motion,
    // where 0.05f lies a little above 0.05 and the product falls just short of 540.
    const int emitting = int(0.9 * framesPerSecond);
    engine.RunFrames(emitting);
    EXPECT_TRUE(effect.isEmitting());
    EXPECT_NEAR(effect.time(), emitting / framesPerSecond, 1e-3);
    // The last frame before the last particle dies, 1 s of emission plus 0.5025 s of life: 45
    // (from 45.075) or 901 (from about 901.5).
    const int last = int(std::floor(1.5025 * framesPerSecond));
    engine.RunFrames(last - emitting);
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying());
    // The time halts at the duration while the remaining particles live out their time.
    EXPECT_EQ(effect.time(), 1);
    engine.Step();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(effect.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticleTimingTest,
                         ::testing::Values(TimingCase{1, false}, TimingCase{0.05f, false},  // slows with the world
                                           TimingCase{0.05f, true}));

TEST_F(ParticleSystemTest, ALoopPlaysOnUntilStoppedAndItsParticlesOutliveTheStopUnlessCleared) {
    ParticleSystem& effect = Effect("Warp", true);
    engine.RunFrames(75);  // 2.5 s
    EXPECT_TRUE(effect.isPlaying());
    // Two full loops of 1 s are taken off the 2.5 s.
    EXPECT_NEAR(effect.time(), 0.5, 1e-3);
    effect.Play();  // already playing: goes on
    EXPECT_NEAR(effect.time(), 0.5, 1e-3);

    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(effect.isEmitting());
    // 14 frames are about 0.47 s, less than a particle's 0.5025 s, so the newest ones are still
    // there.
    engine.RunFrames(14);
    EXPECT_TRUE(effect.IsAlive());
    effect.Clear();
    EXPECT_FALSE(effect.IsAlive());

    effect.Play();
    EXPECT_EQ(effect.time(), 0);
    effect.Stop(true, true);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheEffectsBelowUnlessToldNot) {
    ParticleSystem& muzzle = Effect("Muzzle", true);
    ParticleSystem& sparks = Effect("Sparks", true, &muzzle.transform());
    muzzle.Stop();
    EXPECT_FALSE(sparks.isPlaying());
    muzzle.Play(false);
    EXPECT_FALSE(sparks.isPlaying());
    // The muzzle is playing already, yet the call must still go down to the sparks.
    muzzle.Play();
    EXPECT_TRUE(sparks.isPlaying());
    muzzle.Stop(false);
    EXPECT_TRUE(sparks.isPlaying());
}

TEST_F(ParticleSystemTest, DeactivationStopsAndClearsAndReactivationPlaysAfresh) {
    ParticleSystem& effect = Effect("Confetti", true);
    ParticleSystem& quiet = Effect("Quiet", true);
    // Too late to keep it from playing now; the flag counts at the next activation, which is what
    // the last check looks at.
    quiet.playOnAwake = false;
    engine.RunFrames(10);
    effect.gameObject().SetActive(false);
    quiet.gameObject().SetActive(false);
    EXPECT_FALSE(effect.IsAlive());
    engine.RunFrames(10);
    effect.gameObject().SetActive(true);
    quiet.gameObject().SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
    // No frame has run since reactivation, so zero shows a fresh start and not the time from
    // before.
    EXPECT_EQ(effect.time(), 0);
    EXPECT_FALSE(quiet.isPlaying());
}

}  // namespace
}  // namespace engine::testing
