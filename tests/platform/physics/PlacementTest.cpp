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
    Vector3 boxAt;   // where the lone box's centre is afterwards
    Vector3 loadAt;  // and the load's
};

void PrintTo(const Move& move, std::ostream* out) { *out << move.name; }

const Move kMoves[] = {
    {"Nothing", [](Rig&) {}, {0, 0, 12}, {20, 0, 10}},
    {"TopMoves", [](Rig& rig) { rig.top->SetPosition({0, 0, 3}); }, {0, 0, 15}, {20, 0, 10}},
    {"MiddleTurns", [](Rig& rig) { rig.middle->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, {2, 0, 10}, {20, 0, 10}},
    {"MiddleScales", [](Rig& rig) { rig.middle->SetLocalScale({1, 1, 2}); }, {0, 0, 14}, {20, 0, 10}},
    {"CentreShifts", [](Rig& rig) { rig.box->SetCenter({0, 0, 1}); }, {0, 0, 13}, {20, 0, 10}},
    {"CartMoves", [](Rig& rig) { rig.cart->transform().SetPosition({20, 0, 2}); }, {0, 0, 12}, {20, 0, 4}},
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
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({GetParam().boxAt.x, 0, -50}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, rig.box) << "queries meet the shape where it now is";
}

INSTANTIATE_TEST_SUITE_P(Moves, PlacementTable, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::testing
