// Placement in the hierarchy: world and local values, parenting, order of children.
#include <gmock/gmock.h>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace engine {
namespace {

// Places objects in small trees and compares the world and local values a Transform reports with
// values worked out by hand. The TransformTest cases start from one turned, scaled parent with a
// child and go through this tolerance helper, since sines and quaternion products leave rounding
// error. The KeptWorldValues cases build a deeper tree, have its values composed once, apply one
// change and compare with Compose, which walks up the parents each time. The world version links
// the two groups: it must stay while a placement stands and differ once it has changed.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// The parent's turn of 90 degrees about y takes local +z to world +x and local +x to world -z. The
// numbers expected in the tests rest on this, on its scale of 2 and on its place at (10, 0, 0).
class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        parent = &engine.CreateObject("Parent").transform();
        parent->SetPosition({10, 0, 0});
        parent->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale({2, 2, 2});
        child = &engine.CreateObject("Child", parent).transform();
    }
    Engine engine;
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

// A rotation set again bit for bit leaves every world placement below as composed; any other
// bits, even a zero of the other sign, are composed anew.
TEST_F(TransformTest, TheSameRotationAgainChangesNothingAndAnyOtherBitsDo) {
    // A unit quaternion (0.36 + 0.64 = 1) whose x is zero, so that the sign of x can be flipped
    // below without changing the rotation.
    const Quaternion turn(0, 0.6f, 0, 0.8f);
    parent->SetLocalRotation(turn);
    child->SetLocalPosition({0, 0, 1});
    const uint64_t composed = child->worldVersion();
    const Vector3 at = child->position();
    parent->SetLocalRotation(turn);
    EXPECT_EQ(child->worldVersion(), composed);
    EXPECT_EQ(child->position(), at);
    // 0.0f and -0.0f compare equal but differ in the sign bit, so a setter that tested with ==
    // would skip this change.
    Quaternion signed0 = turn;
    signed0.x = -signed0.x;  // zero about x either way
    ASSERT_EQ(signed0, turn);
    parent->SetLocalRotation(signed0);
    EXPECT_NE(child->worldVersion(), composed);
    Quaternion nudged = turn;
    // The next float above 0.8 is the smallest step w can take, so a comparison with a tolerance
    // would miss it.
    nudged.w = std::nextafter(turn.w, 2.0f);
    parent->SetLocalRotation(nudged);
    // Two changes have been made since the version was noted, and each must raise it, hence more
    // than one above.
    EXPECT_GT(child->worldVersion(), composed + 1);
}

TEST_F(TransformTest, WorldValuesComposeFromTheParent) {
    child->SetLocalPosition({0, 0, 1});  // one unit forward of a parent facing +x, scaled by 2
    // Scale first, then turn, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0,
    // 0).
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    child->SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's place is (0, 4, 0), the turn about y leaves that
    // alone, and halving gives (0, 2, 0).
    ExpectNear(child->localPosition(), {0, 2, 0});
    // On the way out the point is (16, 4, -2): scaled to (2, 4, 6), turned to (6, 4, -2), then
    // moved by 10 along x.
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
    // Directions take the turn but not the scale or the place, so the length stays 1 rather than
    // 2.
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementUnlessToldNot) {
    Transform& loose = engine.CreateObject("Loose").transform();
    loose.SetPosition({10, 0, 5});
    loose.SetParent(parent);
    ExpectNear(loose.position(), {10, 0, 5});
    // Keeping a world scale of 1 under a parent scaled by 2 means the local scale has become 0.5.
    ExpectNear(loose.lossyScale(), {1, 1, 1});
    // Without keeping the world placement the local values stay as they are, and with no parent
    // they are the world values.
    loose.SetParent(nullptr, false);
    ExpectNear(loose.position(), loose.localPosition());
    loose.SetParent(parent, false);
    // Still the local value from the first parenting: the offset (0, 0, 5) turned back is (-5, 0,
    // 0), and halved (-2.5, 0, 0).
    ExpectNear(loose.localPosition(), {-2.5f, 0, 0});
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& second = engine.CreateObject("Second", parent).transform();
    Transform& third = engine.CreateObject("Third", parent).transform();
    EXPECT_EQ(third.GetSiblingIndex(), 2);
    // The order goes from Child, Second, Third to Third, Child, Second; the others keep their
    // order among themselves.
    third.SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), &third);
    EXPECT_EQ(parent->GetChild(1), child);
    child->SetSiblingIndex(5);  // past the end: last
    EXPECT_EQ(parent->GetChild(2), child);
    // Second moves up from index 2 to 1 because Child left the place before it.
    EXPECT_EQ(second.GetSiblingIndex(), 1);
    EXPECT_EQ(parent->Find("Second"), &second);
}

TEST_F(TransformTest, ParentingUnderOwnChildIsRefused) {
    Transform& grandchild = engine.CreateObject("Grandchild", child).transform();
    // This would close a ring of parents with no root, and a walk up such as Compose would never
    // end. The refusal must leave the tree as it was.
    parent->SetParent(&grandchild);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(parent->Find("Child/Grandchild"), &grandchild);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject& hidden = engine.CreateObject("Hidden");
    hidden.SetActive(false);
    // Hidden is inactive before the child arrives, so the state has to be worked out on the change
    // of parent, not only when SetActive is called.
    child->SetParent(&hidden.transform());
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
}

TEST_F(TransformTest, LookAtTurnsForwardTowardThePoint) {
    Transform& eye = engine.CreateObject("Eye").transform();
    eye.SetPosition({0, 0, 0});
    eye.LookAt({0, 0, -5});
    ExpectNear(eye.forward(), {0, 0, -1});
    // A half turn about x would face -z as well, but upside down; the up axis tells the two apart.
    ExpectNear(eye.up(), {0, 1, 0});
    eye.LookAt({3, 0, 0});
    ExpectNear(eye.forward(), {1, 0, 0});
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
    Transform& body = engine.CreateObject("Body").transform();
    body.SetRotation(Quaternion::Euler(0, 90, 0));
    body.Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis: now facing down
    ExpectNear(body.forward(), {0, -1, 0});
    body.SetRotation(Quaternion::Euler(0, 90, 0));
    // The first 90 degrees face +x, and 90 more about the world's y face -z.
    body.Rotate({0, 90, 0}, Space::World);
    ExpectNear(body.forward(), {0, 0, -1});
}

// World values composed afresh from the local ones, as if nothing were kept.
struct Composed {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};
// Recurses to the root and composes on the way back down. With the tree of the test below, the
// leaf's (0, 0, 4) turned by 30 degrees is about (2, 0, 3.46), and from the root at (1, 2, 3) it
// lands near (3, 2, 6.46).
Composed Compose(const Transform& transform) {
    if (!transform.parent()) return {transform.localPosition(), transform.localRotation(), transform.localScale()};
    const Composed above = Compose(*transform.parent());
    return {above.position + above.rotation * Vector3::Scale(above.scale, transform.localPosition()),
            above.rotation * transform.localRotation(), Vector3::Scale(above.scale, transform.localScale())};
}

struct Change {
    // Also the last part of the test's name, so it must be unique and hold letters, digits or
    // underscores only.
    const char* name;
    // A plain function pointer: the lambdas in the list can convert to it only while they capture
    // nothing.
    void (*apply)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class KeptWorldValues : public ::testing::TestWithParam<Change> {};

TEST_P(KeptWorldValues, MatchAFreshCompositionAfterAChangeAbove) {
    Engine engine;
    Transform& root = engine.CreateObject("Root").transform();
    Transform& middle = engine.CreateObject("Middle", &root).transform();
    Transform& leaf = engine.CreateObject("Leaf", &middle).transform();
    Transform& other = engine.CreateObject("Other").transform();
    root.SetPosition({1, 2, 3});
    middle.SetLocalEulerAngles({0, 30, 0});
    middle.SetLocalScale({2, 1, 1});
    leaf.SetLocalPosition({0, 0, 4});
    other.SetPosition({-5, 0, 0});
    other.SetLocalEulerAngles({10, 0, 0});
    (void)leaf.position();  // composed and kept
    // Noted after the position was read, so the change below meets values already kept, not ones
    // still waiting to be composed.
    const uint64_t keptVersion = leaf.worldVersion();
    EXPECT_EQ(leaf.worldVersion(), keptVersion) << "reading changes nothing";
    other.Translate({1, 0, 0});
    EXPECT_EQ(leaf.worldVersion(), keptVersion) << "a move elsewhere changes nothing here";
    GetParam().apply(root, middle, leaf, other);
    EXPECT_NE(leaf.worldVersion(), keptVersion) << "a copy of the old placement must be made again";
    const Composed expected = Compose(leaf);
    // Compared with == rather than ExpectNear, so the kept values must come from the same steps in
    // the same order as in Compose.
    EXPECT_EQ(leaf.position(), expected.position);
    EXPECT_EQ(leaf.rotation(), expected.rotation);
    EXPECT_EQ(leaf.lossyScale(), expected.scale);
}

// The changes strike two levels above the leaf, one level above it and the leaf itself, through
// local setters, world setters and changes of parent.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptWorldValues,
    ::testing::Values(
        Change{"RootMoves", [](Transform& root, Transform&, Transform&, Transform&) { root.Translate({0, 1, 0}); }},
        Change{"MiddleTurns",
               [](Transform&, Transform& middle, Transform&, Transform&) { middle.Rotate({0, 15, 0}); }},
        Change{"MiddleScales",
               [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetLocalScale({1, 3, 1}); }},
        Change{"MiddleMovesInTheWorld",
               [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetPosition({7, 7, 7}); }},
        Change{"MiddleChangesParent",
               [](Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other); }},
        Change{"MiddleMovesToTheRootAsItIs",
               [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetParent(nullptr, false); }},
        Change{"LeafLooksAt",
               [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.LookAt(Vector3{0, 10, 0}); }}),
    [](const ::testing::TestParamInfo<Change>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine
