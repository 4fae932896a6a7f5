// Bodies: gravity, velocities, the four force modes, torque through the inertia, kinematic moves.
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

constexpr float kStep = 0.02f;

class BodyTest : public PhysicsTest {
protected:
    // One fixed step per frame, so a frame is one step.
    BodyTest() { engine.clock().SetFixedDeltaTime(float(Clock::kHeadlessFrameSeconds)); }
    static constexpr float kFrameStep = float(Clock::kHeadlessFrameSeconds);
};

TEST_F(BodyTest, GravityIsOneGlobalVector) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    Rigidbody& falling = Ball("Falling", {0, 0, 0}, 0.5f);
    Rigidbody& floating = Ball("Floating", {5, 0, 0}, 0.5f);
    floating.SetUseGravity(false);
    engine.RunFrames(30);
    // Semi-implicit Euler: after n steps of h, the drop is g h^2 n (n + 1) / 2.
    const float drop = 9.81f * kFrameStep * kFrameStep * 30 * 31 / 2;
    EXPECT_NEAR(falling.transform().position().y, -drop, 1e-3f);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating.transform().position(), Vector3(5, 0, 0));

    Physics::SetGravity({2, 0, 0});
    falling.SetVelocity(Vector3::zero());
    engine.Step();
    EXPECT_NEAR(falling.velocity().x, 2 * kFrameStep, 1e-5f);
    EXPECT_NEAR(falling.velocity().y, 0, 1e-5f);
    floating.SetUseGravity(true);
    engine.Step();
    EXPECT_NEAR(floating.velocity().x, 2 * kFrameStep, 1e-5f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    Vector3 expectedVelocity;  // of a body of mass 2, after one step, for (1, 0, 0)
};

void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.name; }

const ForceCase kForceCases[] = {
    {"Force", ForceMode::Force, {0.5f * float(Clock::kHeadlessFrameSeconds), 0, 0}},
    {"Acceleration", ForceMode::Acceleration, {float(Clock::kHeadlessFrameSeconds), 0, 0}},
    {"Impulse", ForceMode::Impulse, {0.5f, 0, 0}},
    {"VelocityChange", ForceMode::VelocityChange, {1, 0, 0}},
};

class ForceTable : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTable, AddForce) {
    Rigidbody& body = Ball("Body", {0, 0, 0}, 0.5f);
    body.SetUseGravity(false);
    body.SetMass(2);
    body.AddForce({1, 0, 0}, GetParam().mode);
    engine.Step();
    EXPECT_NEAR(body.velocity().x, GetParam().expectedVelocity.x, 1e-5f);
    // Forces last one step; velocities stay.
    engine.Step();
    EXPECT_NEAR(body.velocity().x, GetParam().expectedVelocity.x, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceTable, ::testing::ValuesIn(kForceCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodyTest, TorqueImpulseTurnsThroughTheInertiaAndVelocityChangeIgnoresIt) {
    // A solid sphere of mass 2 and radius 0.5: inertia 2/5 m r^2 = 0.2.
    Rigidbody& body = Ball("Body", {0, 0, 0}, 0.5f);
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    body.SetMass(2);
    body.AddTorque({0, 1, 0}, ForceMode::Impulse);
    engine.Step();
    EXPECT_NEAR(body.angularVelocity().y, 5, 1e-3f);
    body.AddTorque({3, 0, 0}, ForceMode::VelocityChange);
    engine.Step();
    EXPECT_NEAR(body.angularVelocity().x, 3, 1e-3f);
    // It turns its object: 5 rad/s about y for one step.
    const Vector3 forward = body.transform().forward();
    EXPECT_GT(forward.x, 0);  // a positive yaw turns forward toward +x
}

TEST_F(BodyTest, VelocitySetDirectlyMovesTheObjectAndSurvivesJoiningTheWorld) {
    Rigidbody& body = Ball("Body", {0, 0, 0}, 0.1f);
    body.SetUseGravity(false);
    body.SetVelocity({60, 0, 0});
    engine.RunFrames(3);
    EXPECT_NEAR(body.transform().position().x, 60 * 3 * kFrameStep, 1e-3f);

    // Set while the object is inactive: kept for when it comes back.
    body.gameObject().SetActive(false);
    body.SetVelocity({0, 0, 6});
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_EQ(body.velocity(), Vector3(0, 0, 7));
    body.gameObject().SetActive(true);
    engine.Step();
    EXPECT_NEAR(body.velocity().z, 7, 1e-4f);
}

TEST_F(BodyTest, DragSlowsByItsFactorEachStep) {
    Rigidbody& body = Ball("Body", {0, 0, 0}, 0.1f);
    body.SetUseGravity(false);
    body.SetDrag(3);
    body.SetVelocity({10, 0, 0});
    engine.Step();
    EXPECT_NEAR(body.velocity().x, 10 * (1 - 3 * kFrameStep), 1e-3f);
}

TEST_F(BodyTest, MovedTransformsTeleportDynamicBodies) {
    Rigidbody& body = Ball("Body", {0, 0, 0}, 0.5f);
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    engine.Step();
    body.transform().SetPosition({10, 0, 0});
    engine.Step();
    EXPECT_NEAR(body.transform().position().x, 10 + kFrameStep, 1e-4f);
    EXPECT_NEAR(body.position().x, 10 + kFrameStep, 1e-4f);
}

TEST_F(BodyTest, BodiesUnderTurnedParentsWriteWorldPlacementsParentsFirst) {
    GameObject& rig = Object("Rig", {100, 0, 0});
    rig.transform().SetEulerAngles({0, 90, 0});
    GameObject& limb = Object("Limb", {100, 5, 0}, &rig.transform());
    limb.AddComponent<SphereCollider>();
    auto& body = limb.AddComponent<Rigidbody>();
    GameObject& hand = Object("Hand", {100, 6, 0}, &limb.transform());
    hand.AddComponent<SphereCollider>().SetRadius(0.1f);
    auto& handBody = hand.AddComponent<Rigidbody>();
    engine.RunFrames(10);
    // Each falls freely in world space, children written after their parents.
    const float drop = 9.81f * kFrameStep * kFrameStep * 10 * 11 / 2;
    EXPECT_NEAR(body.transform().position().y, 5 - drop, 1e-3f);
    EXPECT_NEAR(handBody.transform().position().y, 6 - drop, 1e-3f);
    EXPECT_NEAR(handBody.transform().position().x, 100, 1e-3f);
}

TEST_F(BodyTest, KinematicBodiesGoWhereTheyAreMovedAndPushWhatIsInTheWay) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& ball = Ball("Ball", {0, 0.5f, 0}, 0.5f);
    auto& pusher = Object("Pusher", {-2, 0.5f, 0}).AddComponent<BoxCollider>();
    auto& pusherBody = pusher.gameObject().AddComponent<Rigidbody>();
    pusherBody.SetIsKinematic(true);
    for (int frame = 1; frame <= 30; ++frame) {
        pusherBody.MovePosition({-2 + 0.1f * float(frame), 0.5f, 0});
        engine.Step();
        EXPECT_NEAR(pusher.transform().position().x, -2 + 0.1f * float(frame), 1e-5f);
    }
    EXPECT_GT(ball.transform().position().x, 0.4f);                  // pushed ahead of the box
    EXPECT_NEAR(pusherBody.velocity().x, 0.1f / kFrameStep, 1e-3f);  // worked out from its moves
    // Switching to dynamic hands it to the simulation: it falls onto the ground and stops.
    pusherBody.SetIsKinematic(false);
    engine.RunFrames(20);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    Rigidbody& body = Ball("Body", {0, 5, 0}, 0.5f);
    Collider& shape = *body.GetComponent<Collider>();
    EXPECT_EQ(shape.attachedRigidbody(), &body);
    Destroy(body);
    engine.Step();
    EXPECT_EQ(shape.attachedRigidbody(), nullptr);
    EXPECT_EQ(world().bodyCount(), 0);
    EXPECT_EQ(world().colliderCount(), 1);
    engine.RunFrames(10);
    EXPECT_NEAR(shape.transform().position().y, 5 - 9.81f * kFrameStep * kFrameStep, 1e-3f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, &shape);
}

TEST_F(BodyTest, CollidersChangingParentsChangeBodiesAtTheNextStep) {
    Rigidbody& cart = Ball("Cart", {0, 0, 0}, 0.5f);
    cart.SetUseGravity(false);
    cart.SetVelocity({1, 0, 0});
    SphereCollider& load = Sphere("Load", {0, 2, 0}, 0.25f);
    engine.Step();  // settled in: the next step has only the change of parent to go on
    load.transform().SetParent(&cart.transform());
    engine.Step();
    EXPECT_EQ(load.attachedRigidbody(), &cart);
    load.transform().SetParent(nullptr);
    engine.Step();
    EXPECT_EQ(load.attachedRigidbody(), nullptr);
    const Vector3 left = load.transform().position();
    engine.RunFrames(3);
    EXPECT_EQ(load.transform().position(), left);
}

}  // namespace
}  // namespace engine::testing
