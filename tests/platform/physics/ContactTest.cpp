// Trigger and collision messages: who hears them, when, and what they name.
#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/ColliderControl.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// A kinematic body moved through a trigger box, one fixed step per frame.
class TriggerTest : public PhysicsTest {
protected:
    TriggerTest() : zone(Box("Zone", {0, 0, 0}, {2, 2, 2}, true)), probe(Ball("Probe", {-5, 0, 0}, 0.25f, true)) {
        engine.clock().SetFixedDeltaTime(float(Clock::kHeadlessFrameSeconds));
        Listen(zone);
        Listen(probe);
    }
    void MoveTo(float x) {
        probe.MovePosition({x, 0, 0});
        engine.Step();
    }
    BoxCollider& zone;
    Rigidbody& probe;
};

TEST_F(TriggerTest, EnterAndExitReachBothSidesOnceEach) {
    MoveTo(-3);
    EXPECT_TRUE(Log().empty());
    MoveTo(-1.1f);  // the probe's surface crosses the face at -1
    EXPECT_EQ(Log(), (Entries{"Zone.TriggerEnter(Probe)", "Probe.TriggerEnter(Zone)"}));
    Log().clear();
    MoveTo(0);
    MoveTo(0.5f);
    EXPECT_TRUE(Log().empty());
    MoveTo(3);
    EXPECT_EQ(Log(), (Entries{"Zone.TriggerExit(Probe)", "Probe.TriggerExit(Zone)"}));
    EXPECT_EQ(probe.transform().position(), Vector3(3, 0, 0));
}

TEST_F(TriggerTest, LeavingTheWorldInsideSendsNoExitAndComingBackEntersAgain) {
    MoveTo(0);
    Log().clear();
    probe.gameObject().SetActive(false);
    engine.Step();
    probe.gameObject().SetActive(true);
    EXPECT_TRUE(Log().empty());
    engine.Step();
    EXPECT_EQ(Log(), (Entries{"Zone.TriggerEnter(Probe)", "Probe.TriggerEnter(Zone)"}));
}

TEST_F(TriggerTest, TriggersNeedABodyOrAMoverOnOneSide) {
    // A static sphere moved by its transform into the trigger: no body, no message.
    SphereCollider& loose = Sphere("Loose", {-5, 3, 0}, 0.25f);
    Listen(loose);
    loose.transform().SetPosition({0, 0.5f, 0});
    engine.RunFrames(3);
    for (const std::string& entry : Log()) EXPECT_EQ(entry.find("Loose"), std::string::npos) << entry;
}

TEST_F(TriggerTest, ACharacterMoverCountsAsABodyForTriggersAndAsKinematicForBodies) {
    auto& mover = Object("Mover", {-5, 0, 0}).AddComponent<CapsuleCollider>();
    MarkCharacterMover(mover, true);
    Listen(mover);
    Box("Crate", {-5, 0, 3}, {1, 1, 1});  // static, in the mover's way: no message
    mover.transform().SetPosition({-5, 0, 2.9f});
    engine.Step();
    mover.transform().SetPosition({0, 0, 0});
    PlaceNow(mover);  // movers place themselves when they move
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10, LayerMask::Everything(),
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &mover);
    engine.Step();
    EXPECT_EQ(Log(), (Entries{"Zone.TriggerEnter(Mover)", "Mover.TriggerEnter(Zone)"}));
    mover.transform().SetPosition({5, 0, 0});
    engine.Step();
    EXPECT_EQ(Log().back(), "Mover.TriggerExit(Zone)");
    Log().clear();
    Rigidbody& ball = Ball("Ball", {5, 2, 0}, 0.3f);
    Listen(ball);
    engine.RunFrames(20);
    EXPECT_EQ(Log(), (Entries{"Mover.CollisionEnter(Ball)", "Ball.CollisionEnter(Mover)"}));
    EXPECT_NEAR(ball.transform().position().y, 1.3f, 0.05f);  // resting on the capsule's top
    EXPECT_EQ(mover.attachedRigidbody(), nullptr);
}

TEST_F(TriggerTest, DisabledComponentsHearMessagesToo) {
    ContactLog& quiet = Listen(zone);
    quiet.SetEnabled(false);
    MoveTo(0);
    EXPECT_EQ(Log(), (Entries{"Zone.TriggerEnter(Probe)", "Zone.TriggerEnter(Probe)", "Probe.TriggerEnter(Zone)"}));
}

// A ball dropped onto a box.
class DropTest : public PhysicsTest {
protected:
    DropTest() : ground(Box("Ground", {0, -0.5f, 0}, {10, 1, 10})), ball(Ball("Ball", {0, 1, 0}, 0.5f)) {
        groundLog = &Listen(ground);
        ballLog = &Listen(ball);
    }
    BoxCollider& ground;
    Rigidbody& ball;
    ContactLog* groundLog;
    ContactLog* ballLog;
};

TEST_F(DropTest, BothSidesHearOneCollisionNamingTheOther) {
    engine.RunFrames(40);
    EXPECT_EQ(Log(), (Entries{"Ground.CollisionEnter(Ball)", "Ball.CollisionEnter(Ground)"}));
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& hit = ballLog->collisions[0];
    EXPECT_EQ(hit.collider, &ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, &ground.gameObject());
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);  // from the ground toward the ball
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.02f);
    EXPECT_EQ(hit.contacts[0].thisCollider, ball.GetComponent<Collider>());
    // Falling 0.5 units: about 3.1 units per second, seen from the ball the ground comes up.
    EXPECT_NEAR(hit.relativeVelocity.y, 3.1f, 0.25f);

    const Collision& felt = groundLog->collisions.at(0);
    EXPECT_EQ(felt.rigidbody, &ball);
    EXPECT_EQ(felt.gameObject, &ball.gameObject());
    EXPECT_NEAR(felt.contacts.at(0).normal.y, -1, 1e-3f);
    EXPECT_NEAR(felt.relativeVelocity.y, -3.1f, 0.25f);
}

// Pairs come in touch in another order than the colliders were made in: each still hears one
// collision, however long the pairs stay in touch together.
TEST_F(DropTest, PairsTouchingTogetherEachHearOneCollision) {
    Box("Pad", {20, -0.5f, 0}, {2, 1, 2});
    Listen(Ball("Rest", {20, 0.5f, 0}, 0.5f));  // on the pad from the start, before the ball lands
    engine.RunFrames(40);
    std::sort(Log().begin(), Log().end());
    EXPECT_EQ(Log(), (Entries{"Ball.CollisionEnter(Ground)", "Ground.CollisionEnter(Ball)",
                              "Rest.CollisionEnter(Pad)"}));
}

TEST_F(DropTest, AColliderOnAChildReportsToItsObjectAndToTheBodysObject) {
    ball.gameObject().SetActive(false);
    GameObject& crate = Object("Crate", {3, 1, 0});
    auto& body = crate.AddComponent<Rigidbody>();
    GameObject& shell = Object("Shell", {3, 1, 0}, &crate.transform());
    shell.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    Listen(body);
    Listen(*shell.GetComponent<BoxCollider>());
    engine.RunFrames(40);
    EXPECT_EQ(Log(), (Entries{"Ground.CollisionEnter(Shell)", "Shell.CollisionEnter(Ground)",
                              "Crate.CollisionEnter(Ground)"}));
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);
    EXPECT_EQ(groundLog->collisions.at(0).gameObject, &crate);
}

TEST_F(DropTest, KinematicBodiesOnlyCollideWithSimulatedOnes) {
    Rigidbody& lift = Ball("Lift", {4, 2, 0}, 0.5f, true);
    Listen(lift);
    engine.RunFrames(40);  // the ball comes to rest
    Log().clear();
    lift.MovePosition({4, 0.4f, 0});  // into the ground: kinematic against static says nothing
    engine.RunFrames(3);
    EXPECT_TRUE(Log().empty());
    lift.MovePosition({0.2f, 1.2f, 0});  // into the resting ball
    engine.Step();
    EXPECT_EQ(Log(), (Entries{"Ball.CollisionEnter(Lift)", "Lift.CollisionEnter(Ball)"}));
}

TEST_F(DropTest, IgnoredLayerPairsPassThroughEachOther) {
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetLayerCollisionMask(8).Contains(9));
    EXPECT_TRUE(Physics::GetLayerCollisionMask(8).Contains(8));
    ball.gameObject().SetLayer(8);
    ground.gameObject().SetLayer(9);
    engine.RunFrames(40);
    EXPECT_TRUE(Log().empty());
    EXPECT_LT(ball.transform().position().y, -2);
    EXPECT_THROW(Physics::IgnoreLayerCollision(32, 0), std::out_of_range);
}

TEST_F(DropTest, MovingAnObjectToAnIgnoredLayerAtRunTimeDropsItsContacts) {
    engine.RunFrames(40);
    Physics::IgnoreLayerCollision(12, 0);
    ball.gameObject().SetLayer(12);  // as the game does with the dead and the finished
    engine.RunFrames(30);
    EXPECT_LT(ball.transform().position().y, -2);
    ball.gameObject().SetLayer(0);
    Log().clear();
    ball.transform().SetPosition({0, 1, 0});
    ball.SetVelocity(Vector3::zero());
    engine.RunFrames(40);
    EXPECT_EQ(Log(), (Entries{"Ground.CollisionEnter(Ball)", "Ball.CollisionEnter(Ground)"}));
}

// Destroys or deactivates its own object on the first collision, as bullets do.
class SelfRemover : public Component {
    ENGINE_TYPE(SelfRemover, Component)
public:
    static int& Heard() {
        static int heard = 0;
        return heard;
    }
    bool deactivate = false;
    void OnCollisionEnter(const Collision&) override {
        ++Heard();
        if (deactivate) {
            gameObject().SetActive(false);
        } else {
            Destroy(gameObject());
        }
    }
};
ENGINE_DEFINE_TYPE(SelfRemover, "Tests.SelfRemover") {}

TEST_F(DropTest, AReceiverMayRemoveItselfOrTheOtherSideDuringMessages) {
    SelfRemover::Heard() = 0;
    for (bool deactivate : {false, true}) {
        Rigidbody& second = Ball(deactivate ? "Pellet" : "Bullet", {2, 0.7f, 0}, 0.2f);
        second.gameObject().AddComponent<SelfRemover>().deactivate = deactivate;
        engine.RunFrames(30);
    }
    EXPECT_EQ(SelfRemover::Heard(), 2);
    EXPECT_EQ(FindGameObject("Bullet"), nullptr);
    EXPECT_EQ(FindGameObject("Pellet"), nullptr);
    EXPECT_EQ(world().bodyCount(), 1);
}

}  // namespace
}  // namespace engine::testing
