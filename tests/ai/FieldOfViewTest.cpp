// The scanners: what they see, when they look, and what they forget.
#include <gtest/gtest.h>

#include <string>

#include "ai/AIArea.h"
#include "ai/AIController.h"
#include "ai/PlayerArea.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/WeaponHandler.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Checks the two scanner classes, PlayerArea and AIArea, against spheres and walls placed by hand
// in a bare engine. A scanner is made by a templated helper, bodies go on the target layer and
// walls on a chosen one, and the names in visibleTargets are compared with the expected list. Most
// tests scan at once through ScanNow, which skips the scanner's own timing; the timing test steps
// frames instead.
constexpr int kTargetLayer = 8;
constexpr int kWallLayer = 9;

class FieldOfViewTest : public ::testing::Test {
protected:
    // A scanner at the origin looking along +z, 10 units far, in a 90-degree cone.
    template <class Scanner>
    Scanner& MakeScanner() {
        auto& scanner = engine.CreateObject("Eyes").AddComponent<Scanner>();
        scanner.viewRadius = 10;
        scanner.viewAngle = 90;
        scanner.targetMask = engine::LayerMask(1u << kTargetLayer);
        scanner.obstacleMask = engine::LayerMask(1u << kWallLayer);
        return scanner;
    }
    // An enemy soldier's body: a sphere on the target layer.
    GameObject& Enemy(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        // The AIController is what makes a body count as an enemy for PlayerArea; the collider and
        // layer alone are not enough.
        GameObject& body = Body(name, position, parent);
        body.AddComponent<AIController>();
        return body;
    }
    // Bare target-layer sphere with neither an AIController nor a WeaponHandler, so it also serves
    // as the object a scanner has to ignore.
    GameObject& Body(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject& body = engine.CreateObject(name, parent);
        body.transform().SetPosition(position);
        body.SetLayer(kTargetLayer);
        body.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        return body;
    }
    // The layer is a parameter so that the same shape can act as an obstacle or as something seen
    // through. It is only 0.2 thick along z, so it should stand across the line of sight.
    void Wall(Vector3 position, int layer) {
        GameObject& wall = engine.CreateObject("Wall");
        wall.transform().SetPosition(position);
        wall.SetLayer(layer);
        wall.AddComponent<engine::BoxCollider>().SetSize({1, 4, 0.2f});
    }
    template <class Scanner>
    static std::vector<std::string> Seen(Scanner& scanner) {
        std::vector<std::string> names;
        // A target that no longer exists is listed by a marker instead of being dereferenced, so
        // it shows up as a mismatch and not as a crash.
        for (const auto& t : scanner.visibleTargets) names.push_back(t ? t->gameObject().name() : "<gone>");
        return names;
    }
    template <class Scanner>
    static std::vector<std::string> ScanNow(Scanner& scanner) {
        // Objects placed or moved since the last step must reach the physics side first, or the
        // scan would work with old collider positions.
        engine::Physics::SyncTransforms();
        scanner.FindVisibleTargets();
        return Seen(scanner);
    }

    engine::Engine engine;
};

using Names = std::vector<std::string>;

TEST_F(FieldOfViewTest, TheConeIsStrictAtHalfItsOpening) {
    auto& eyes = MakeScanner<PlayerArea>();
    const Vector3 place{3, 0, 4};
    Enemy("Edge", place);
    // About 36.87 degrees for {3, 0, 4}. It is computed with the engine's own function, so that
    // the limit set below matches the angle as closely as possible.
    const float edge = Vector3::Angle(Vector3::forward(), place.normalized());
    eyes.viewAngle = 2 * edge;  // exactly at half the opening
    EXPECT_EQ(ScanNow(eyes), Names{});
    // Widening the whole cone by 0.01 moves its edge by 0.005 degrees, just enough to let the
    // target in.
    eyes.viewAngle = 2 * edge + 0.01f;
    EXPECT_EQ(ScanNow(eyes), Names{"Edge"});
}

TEST_F(FieldOfViewTest, TheConeIsThreeDimensionalAndTheSphereBoundsIt) {
    auto& eyes = MakeScanner<PlayerArea>();
    // About 7.8 units away, inside the sphere of 10, so the cone alone rejects it.
    Enemy("Above", {0, 6, 5});    // 50 degrees up: outside a 90-degree cone
    Enemy("Ahead", {0, 1, 5});    // a little up: inside
    // With a radius of 0.4 even its near side is at 10.6, so the sphere does not touch it although
    // it is dead ahead.
    Enemy("Far", {0, 0, 11});     // beyond the sphere
    Enemy("Behind", {0, 0, -3});  // in the sphere, out of the cone
    EXPECT_EQ(ScanNow(eyes), Names{"Ahead"});
}

TEST_F(FieldOfViewTest, ObstacleLayersHideWhatIsBehindThem) {
    auto& eyes = MakeScanner<PlayerArea>();
    Enemy("Hidden", {0, 0, 6});
    Wall({0, 0, 3}, kWallLayer);
    Enemy("Visible", {3, 0, 6});
    // Stands at the midpoint of the line from the eyes to {3, 0, 6}, so it would hide the target
    // if its layer counted.
    Wall({1.5f, 0, 3}, 0);  // not an obstacle layer: seen through
    EXPECT_EQ(ScanNow(eyes), Names{"Visible"});
}

TEST_F(FieldOfViewTest, ATargetWhoseOwnColliderIsAnObstacleIsNeverSeen) {
    auto& eyes = MakeScanner<PlayerArea>();
    // With the target layer among the obstacles, the sight line is stopped by the very collider it
    // is aimed at.
    eyes.obstacleMask = engine::LayerMask((1u << kWallLayer) | (1u << kTargetLayer));
    Enemy("Blocker", {0, 0, 5});
    EXPECT_EQ(ScanNow(eyes), Names{});
}

TEST_F(FieldOfViewTest, ATransformWithSeveralCollidersIsListedOnce) {
    auto& eyes = MakeScanner<PlayerArea>();
    GameObject& enemy = Enemy("Soldier", {0, 0, 5});
    // The scan meets two colliders on one transform, and the list must still hold that transform
    // once.
    enemy.AddComponent<engine::BoxCollider>().SetSize({0.5f, 2, 0.5f});
    EXPECT_EQ(ScanNow(eyes), Names{"Soldier"});
}

TEST_F(FieldOfViewTest, EnemyEyesSeeThePlayerRigThroughItsChildrenPlayerEyesOnlyOnTheEnemyItself) {
    auto& enemyEyes = MakeScanner<AIArea>();
    GameObject& rig = engine.CreateObject("Rig");
    rig.transform().SetPosition({-2, 0, 5});
    // The WeaponHandler sits on the parent while the collider sits on the child. AIArea accepts
    // the child because of its parent, and lists the child, not the rig.
    rig.AddComponent<WeaponHandler>();
    Body("RigBody", {-2, 0, 5}, &rig.transform());
    Body("Crate", {2, 0, 5});  // on the target layer, but not the player
    EXPECT_EQ(ScanNow(enemyEyes), Names{"RigBody"});

    auto& playerEyes = MakeScanner<PlayerArea>();
    GameObject& enemy = Enemy("Soldier", {0, 0, 6});
    // The opposite case: the arm has an enemy as its parent but no AIController of its own, so
    // PlayerArea leaves it out.
    Body("Arm", {0.5f, 0, 6}, &enemy.transform());
    EXPECT_EQ(ScanNow(playerEyes), Names{"Soldier"});
}

TEST_F(FieldOfViewTest, ScansComeEveryFifthOfARealSecondEvenInSlowMotion) {
    auto& eyes = MakeScanner<PlayerArea>();
    GameObject& enemy = Enemy("Soldier", {0, 0, 5});
    // At this scale 0.2 real seconds are 0.01 game seconds, so a scan timed by the game clock
    // would need twenty times as many frames.
    engine.clock().SetTimeScale(0.05f);
    engine.Step();  // first frame: the routine starts
    engine.RunFrames(5);
    EXPECT_EQ(Seen(eyes), Names{});
    engine.Step();  // 0.2 s of real time later
    EXPECT_EQ(Seen(eyes), Names{"Soldier"});

    // Now behind the eyes, but the list changes only with the next scan.
    enemy.transform().SetPosition({0, 0, -5});
    engine.RunFrames(5);
    EXPECT_EQ(Seen(eyes), Names{"Soldier"});  // the list keeps the last result between scans
    engine.Step();
    EXPECT_EQ(Seen(eyes), Names{});
}

TEST_F(FieldOfViewTest, DisablingTheScannerEmptiesItsList) {
    auto& eyes = MakeScanner<AIArea>();
    GameObject& rig = Body("Rig", {0, 0, 5});
    rig.AddComponent<WeaponHandler>();
    engine.Step();
    EXPECT_EQ(ScanNow(eyes), Names{"Rig"});
    // Two ways of switching off are tried: first the whole object, then the component alone. A
    // scan runs between them so that the second check does not rest on the list the first one
    // emptied.
    eyes.gameObject().SetActive(false);
    EXPECT_TRUE(eyes.visibleTargets.empty());
    eyes.gameObject().SetActive(true);
    eyes.FindVisibleTargets();
    eyes.SetEnabled(false);
    EXPECT_TRUE(eyes.visibleTargets.empty());
}

TEST_F(FieldOfViewTest, EachClassRemembersItsNewestScanner) {
    auto& first = MakeScanner<PlayerArea>();
    EXPECT_EQ(PlayerArea::Instance.get(), &first);
    // A later scanner replaces the earlier one as Instance, but only within its own class: the
    // AIArea made next leaves PlayerArea's entry alone.
    auto& second = MakeScanner<PlayerArea>();
    auto& enemyEyes = MakeScanner<AIArea>();
    EXPECT_EQ(PlayerArea::Instance.get(), &second);
    EXPECT_EQ(AIArea::Instance.get(), &enemyEyes);
}

TEST_F(FieldOfViewTest, DirectionsFromAnglesAreHorizontalAndFollowTheHeadingWhenLocal) {
    auto& eyes = MakeScanner<PlayerArea>();
    // A yaw of 90 turns the eyes toward +x. A global angle ignores this, while a local one adds
    // it: 90 local becomes 180, which is -z.
    eyes.transform().SetEulerAngles({0, 90, 0});
    // Compared within a tolerance because the directions come from trigonometry and are not exact.
    auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-5f; };
    EXPECT_TRUE(near(eyes.DirFromAngle(0, true), {0, 0, 1}));
    EXPECT_TRUE(near(eyes.DirFromAngle(90, true), {1, 0, 0}));
    EXPECT_TRUE(near(eyes.DirFromAngle(0, false), {1, 0, 0}));
    EXPECT_TRUE(near(eyes.DirFromAngle(90, false), {0, 0, -1}));
}

}  // namespace
