// Bullets at 60 units per second against thin walls, characters and triggers, at full speed and
// in slow motion; and the fixed steps that drive them.
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

constexpr float kBulletSpeed = 60;

struct Target {
    const char* name;
    bool trigger;
    bool capsule;  // a character-sized capsule instead of a 0.1-unit wall
};

void PrintTo(const Target& c, std::ostream* out) { *out << c.name; }

struct Pace {
    const char* name;
    float timeScale;
    float fixedStep;
};

void PrintTo(const Pace& c, std::ostream* out) { *out << c.name; }

const Target kTargets[] = {{"Wall", false, false}, {"Character", false, true}, {"Tripwire", true, false}};
const Pace kPaces[] = {{"FullSpeed", 1, 0.02f}, {"SlowMotion", 0.05f, 0.05f * 0.02f}};

class FastBodyTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<Target, Pace>> {
protected:
    // A bullet 3 units in front of the target, flying at it.
    Rigidbody& Fire(CollisionDetectionMode mode) {
        const auto& [target, pace] = GetParam();
        engine.clock().SetTimeScale(pace.timeScale);
        engine.clock().SetFixedDeltaTime(pace.fixedStep);
        if (target.capsule) {
            auto& body = Object("Character", {0, 0, 3}).AddComponent<CapsuleCollider>();
            body.SetRadius(0.3f);
            body.SetHeight(1.8f);
        } else {
            Box(target.name, {0, 0, 3}, {4, 4, 0.1f}, target.trigger);
        }
        Rigidbody& bullet = Ball("Bullet", {0, 0, 0}, 0.05f);
        bullet.SetUseGravity(false);
        bullet.SetCollisionDetectionMode(mode);
        bullet.SetVelocity({0, 0, kBulletSpeed});
        Listen(bullet);
        return bullet;
    }
    // Enough frames for the bullet to fly 6 units of game time.
    void Fly() {
        const float timeScale = std::get<1>(GetParam()).timeScale;
        engine.RunFrames(int(6 / kBulletSpeed / timeScale / Clock::kHeadlessFrameSeconds) + 1);
    }
};

TEST_P(FastBodyTest, AContinuousBulletCannotPassWithoutAContact) {
    const Target& target = std::get<0>(GetParam());
    Rigidbody& bullet = Fire(CollisionDetectionMode::Continuous);
    Fly();
    const std::string heard =
        std::string("Bullet.") + (target.trigger ? "TriggerEnter(" : "CollisionEnter(") + target.name + ")";
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), heard);
    if (!target.trigger) {
        EXPECT_LT(bullet.transform().position().z, 3);  // stopped, not through
    }
}

TEST_P(FastBodyTest, ADiscreteBulletTunnelsAtFullSpeed) {
    const auto& [target, pace] = GetParam();
    Fire(CollisionDetectionMode::Discrete);
    Fly();
    // One full-speed step carries it 1.2 units, past the wall and the character between two
    // steps; slow-motion steps are short enough to catch it anyway.
    EXPECT_EQ(Log().empty(), pace.timeScale == 1) << ::testing::PrintToString(Log());
}

INSTANTIATE_TEST_SUITE_P(Targets, FastBodyTest,
                         ::testing::Combine(::testing::ValuesIn(kTargets), ::testing::ValuesIn(kPaces)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name;
                         });

class StepTest : public PhysicsTest {
protected:
    StepTest() : bullet(Ball("Bullet", {0, 0, 0}, 0.05f)) {
        bullet.SetUseGravity(false);
        bullet.SetVelocity({1, 0, 0});
    }
    float travelled() const { return bullet.transform().position().x; }
    Rigidbody& bullet;
};

TEST_F(StepTest, StepsFollowGameTimeSeveralPerFrameWhenNeeded) {
    engine.RunFrames(30);  // one second, 50 steps of 0.02
    EXPECT_NEAR(travelled(), 1, 1e-4f);
    engine.clock().SetFixedDeltaTime(0.005f);
    engine.Step();  // 1/30 s: six steps and a bit left over
    EXPECT_NEAR(travelled(), 1 + 6 * 0.005f, 1e-4f);
}

TEST_F(StepTest, ASlowFrameRunsAtMostAThirdOfASecondOfSteps) {
    engine.Step(5.0);                             // a five-second stall
    EXPECT_NEAR(travelled(), 16 * 0.02f, 1e-4f);  // floor((1/3) / 0.02) steps, not 250
    engine.Step();
    EXPECT_NEAR(travelled(), 18 * 0.02f, 1e-4f);  // the leftover 0.0133 s joins the next frame
}

TEST_F(StepTest, SlowMotionSlowsTheSimulationButNotTheQueries) {
    Box("Wall", {5, 0, 0}, {0.1f, 4, 4});
    engine.clock().SetTimeScale(0.05f);
    engine.clock().SetFixedDeltaTime(0.05f * 0.02f);
    engine.RunFrames(30);  // one real second: 0.05 s of game time
    EXPECT_NEAR(travelled(), 0.05f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::right(), hit));
    EXPECT_NEAR(hit.distance, 4.95f, 1e-3f);
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, Vector3::right(), hit));
    EXPECT_NEAR(hit.distance, 4.45f, 0.01f);
    EXPECT_EQ(Physics::OverlapSphere({4, 1, 0}, 1).size(), 1u);
    engine.clock().SetTimeScale(0);
    engine.RunFrames(5);
    EXPECT_NEAR(travelled(), 0.05f, 1e-3f);  // paused: no steps at all
}

}  // namespace
}  // namespace engine::testing
