// Shapes in the world follow their objects: after any move at or above a collider, the next sync
// puts its shape where the object now is, and shapes whose objects did not move stay put.
#include "PhysicsFixture.h"
#include "platform/math/Quaternion.h"

namespace engine::testing {
namespace {

// A box two levels down a hierarchy, and a box riding one level below a kinematic body.
struct Rig {
    Transform* top;
    Transform* middle;
    BoxCollider* box;
    Rigidbody* cart;
    BoxCollider* load;
};

struct Move {
    const char* name;
    void (*apply)(Rig& rig);
    Vector3 boxAt;                // where the lone box's centre is afterwards
    Vector3 loadAt;               // and the load's
    Vector3 cartAt = {20, 0, 8};  // and the cart's body
};

void PrintTo(const Move& move, std::ostream* out) { *out << move.name; }

const Move kMoves[] = {
    {"Nothing", [](Rig&) {}, {0, 0, 12}, {20, 0, 10}},
    {"TopMoves", [](Rig& rig) { rig.top->SetPosition({0, 0, 3}); }, {0, 0, 15}, {20, 0, 10}},
    {"MiddleTurns", [](Rig& rig) { rig.middle->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, {2, 0, 10}, {20, 0, 10}},
    {"MiddleScales", [](Rig& rig) { rig.middle->SetLocalScale({1, 1, 2}); }, {0, 0, 14}, {20, 0, 10}},
    {"CentreShifts", [](Rig& rig) { rig.box->SetCenter({0, 0, 1}); }, {0, 0, 13}, {20, 0, 10}},
    {"CartMoves", [](Rig& rig) { rig.cart->transform().SetPosition({20, 0, 2}); }, {0, 0, 12}, {20, 0, 4}, {20, 0, 2}},
    {"LoadMovesOnTheCart", [](Rig& rig) { rig.load->transform().SetLocalPosition({0, 0, 4}); }, {0, 0, 12}, {20, 0, 12}},
    {"MovedAndBack",
     [](Rig& rig) {
         rig.top->SetPosition({0, 0, 3});
         rig.cart->transform().SetPosition({20, 0, 2});
         Physics::SyncTransforms();
         rig.top->SetPosition({0, 0, 0});
         rig.cart->transform().SetPosition({20, 0, 8});
     },
     {0, 0, 12},
     {20, 0, 10}},
    {"BoxLeavesItsParent", [](Rig& rig) { rig.box->transform().SetParent(nullptr, false); }, {0, 0, 2}, {20, 0, 10}},
    {"TopSleepsMovesAndWakes",
     [](Rig& rig) {
         rig.top->gameObject().SetActive(false);
         Physics::SyncTransforms();
         rig.top->SetPosition({0, 0, 3});
         rig.top->gameObject().SetActive(true);
     },
     {0, 0, 15},
     {20, 0, 10}},
    // The load is off the cart (until the world next looks at parents) and the cart moves alone.
    {"CartMovesWithoutItsLoad",
     [](Rig& rig) {
         rig.load->transform().SetParent(nullptr);
         Physics::SyncTransforms();
         rig.cart->transform().SetPosition({20, 0, 2});
     },
     {0, 0, 12},
     {20, 0, 10},
     {20, 0, 2}},
};

void ExpectAt(const Collider& collider, Vector3 expected) {
    const Vector3 centre = collider.bounds().center;  // from the shape as the physics world holds it
    EXPECT_NEAR(centre.x, expected.x, 1e-3f) << collider.gameObject().name();
    EXPECT_NEAR(centre.y, expected.y, 1e-3f) << collider.gameObject().name();
    EXPECT_NEAR(centre.z, expected.z, 1e-3f) << collider.gameObject().name();
}

class PlacementTable : public PhysicsTest, public ::testing::WithParamInterface<Move> {
protected:
    Rig Build() {
        Rig rig{};
        rig.top = &Object("Top").transform();
        rig.middle = &Object("Middle", {0, 0, 10}, rig.top).transform();
        rig.box = &Object("Box", {0, 0, 12}, rig.middle).AddComponent<BoxCollider>();
        rig.cart = &Object("Cart", {20, 0, 8}).AddComponent<Rigidbody>();
        rig.cart->SetIsKinematic(true);
        rig.load = &Object("Load", {20, 0, 10}, &rig.cart->transform()).AddComponent<BoxCollider>();
        Physics::SyncTransforms();
        return rig;
    }
};

TEST_P(PlacementTable, ShapesAreWhereTheirObjectsAreAfterTheNextSync) {
    Rig rig = Build();
    ExpectAt(*rig.box, {0, 0, 12});
    ExpectAt(*rig.load, {20, 0, 10});
    GetParam().apply(rig);
    Physics::SyncTransforms();
    ExpectAt(*rig.box, GetParam().boxAt);
    ExpectAt(*rig.load, GetParam().loadAt);
    EXPECT_EQ(rig.cart->position(), GetParam().cartAt) << "the body as the physics world holds it";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({GetParam().boxAt.x, 0, -50}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, rig.box) << "queries meet the shape where it now is";
}

INSTANTIATE_TEST_SUITE_P(Moves, PlacementTable, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& param) { return std::string(param.param.name); });

// A body under a turned, scaled parent falls for a while: its transform holds the simulated pose
// only as nearly as the parent's frame lets it. Made kinematic, it is placed exactly at its
// transform by the next sync, though the transform did not move.
TEST_F(PhysicsTest, ABodyMadeKinematicIsPlacedAtItsTransform) {
    GameObject& frame = Object("Frame", {0.3f, 7.1f, -0.7f});
    frame.transform().SetEulerAngles({10, 33, 5});
    frame.transform().SetLocalScale({3, 3, 3});
    Rigidbody& body = Ball("Body", {1.1f, 9.3f, 0.7f}, 0.5f);
    body.transform().SetParent(&frame.transform());
    body.SetVelocity({0.37f, 1.3f, -0.21f});
    body.SetAngularVelocity({1.7f, -0.4f, 2.9f});
    engine.RunFrames(7);
    body.SetIsKinematic(true);
    Physics::SyncTransforms();
    const Vector3 position = body.position();
    const Quaternion rotation = body.rotation();
    // A body that joins at the transform's pose shows, bit for bit, how Bullet holds that pose.
    GameObject& twin = Object("Twin", body.transform().position());
    twin.transform().SetRotation(body.transform().rotation());
    const Rigidbody& placed = twin.AddComponent<Rigidbody>();
    EXPECT_EQ(position, placed.position());
    EXPECT_EQ(rotation, placed.rotation());
}

// A body at rest, sent to a move target: after the step, the next sync leaves the physics world
// and the transform agreeing on where it is.
TEST_F(PhysicsTest, AfterAMoveTargetTheBodyAndItsTransformAgree) {
    Rigidbody& body = Ball("Body", {0, 0, 0}, 0.5f);
    body.SetUseGravity(false);
    engine.Step();
    body.MovePosition({1, 0, 0});
    engine.Step();
    Physics::SyncTransforms();
    EXPECT_EQ(body.position(), body.transform().position());
}

}  // namespace
}  // namespace engine::testing
