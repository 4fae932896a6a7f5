// Every operation the rigs, the weapons, the enemies and the hostages offer to controls, clip
// events and scripts is reachable by its name, with its number of parameters; the ones that take
// objects find them by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "ai/AIController.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/GunHandler.h"
#include "weapons/PlayerGun.h"
#include "weapons/WeaponHandler.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using nlohmann::json;

// One row of the table below. The pointers are to string literals, which live as long as the
// program, so rows can be copied freely into the test parameters.
struct NamedOperation {
    const char* type;
    const char* operation;
    int parameters;
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of NamedOperation. Without it a failing row would be shown as raw bytes instead of, say,
// Weapon_Reload.
void PrintTo(const NamedOperation& c, std::ostream* out) { *out << c.type << "_" << c.operation; }

class OperationsByNameTest : public ::testing::TestWithParam<NamedOperation> {};

TEST_P(OperationsByNameTest, IsDeclaredWithItsParameters) {
    const NamedOperation& c = GetParam();
    const engine::TypeInfo* type = engine::TypeInfo::FindByName(c.type);
    // An ASSERT rather than an EXPECT, here and for the call below: both pointers are used right
    // afterwards, so the test must stop at a missing one.
    ASSERT_NE(type, nullptr) << "no type " << c.type;
    const engine::TypeInfo::InvocationInfo* call = type->FindInvocation(c.operation);
    ASSERT_NE(call, nullptr) << c.type << " has no operation " << c.operation;
    EXPECT_EQ(call->parameterCount, c.parameters);
    // Two lookups have to agree. FindInvocation knows operations of any parameter count, while
    // FindOperation may return only those that take none: for Weapon Fire with 0 both must answer,
    // for Weapon Pickup with 1 FindOperation must give null.
    EXPECT_EQ(type->FindOperation(c.operation) != nullptr, c.parameters == 0) << "schedulable exactly without parameters";
}

// Each row becomes a test of its own, so a renamed operation or a changed parameter list fails
// under its own name. A pair of type and operation may stand here only once, because the pair
// makes the test's name and the framework refuses duplicates; the same operation on two types,
// like Pickup on Weapon and on GunHandler, is fine.
const NamedOperation kOperations[] = {
    // the first-person rig
    {"WeaponHandler", "ActiveWeapon", 1},
    {"WeaponHandler", "Fire", 0},
    {"WeaponHandler", "Granade", 0},
    {"WeaponHandler", "StopShoot", 0},
    {"WeaponHandler", "Reload", 0},
    {"WeaponHandler", "Attack", 0},
    {"WeaponHandler", "DoSlowmotion", 0},
    {"WeaponHandler", "DoNormal", 0},
    {"WeaponHandler", "SpawnWeaponParticle", 0},
    {"WeaponHandler", "DeathAI", 1},
    {"WeaponHandler", "Die", 1},
    {"WeaponHandler", "CopyTransformsRecurse", 2},
    {"WeaponHandler", "ApplyForce", 2},
    // the weapon, its clips' calls and its gun toss
    {"Weapon", "Fire", 0},
    {"Weapon", "Shoot", 0},
    {"Weapon", "StopShoot", 0},
    {"Weapon", "Reload", 0},
    {"Weapon", "Attack", 0},
    {"Weapon", "Grenade", 0},
    {"Weapon", "BulletSpawn", 0},
    {"Weapon", "ReloadStart", 0},
    {"Weapon", "ReloadClose", 0},
    {"Weapon", "PauseAnimator", 0},
    {"Weapon", "UpdateAnimator", 0},
    {"Weapon", "TakeOutWeapon", 0},
    {"Weapon", "Pickup", 1},
    {"Weapon", "Throw", 0},
    {"GunHandler", "Pickup", 1},
    // death
    {"Ragdoll", "GetWeapon", 0},
    {"GameHandler", "PlayerDeath", 0},
    // the auto-aim rig
    {"PlayerInput", "Horizontal", 0},
    {"PlayerInput", "Vertical", 0},
    {"PlayerInput", "JumpPressed", 0},
    {"PlayerInput", "Jump", 0},
    {"PlayerInput", "Fire", 0},
    {"PlayerInput", "DoSlowmotion", 0},
    {"PlayerInput", "DoNormal", 0},
    {"PlayerGun", "Shoot", 0},
    {"PlayerGun", "PauseAnimator", 0},
    {"PlayerGun", "UpdateAnimator", 0},
    {"PlayerGun", "StartConfetti", 0},
    {"PlayerGun", "DeathAI", 1},
    {"PlayerGun", "Die", 1},
    {"PlayerGun", "CopyTransformsRecurse", 2},
    {"PlayerGun", "ApplyForce", 2},
    // the scanners
    {"AIArea", "FindVisibleTargets", 0},
    {"AIArea", "DirFromAngle", 2},
    {"AIArea", "FindTargetsWithDelay", 1},
    {"PlayerArea", "FindVisibleTargets", 0},
    {"PlayerArea", "DirFromAngle", 2},
    {"PlayerArea", "FindTargetsWithDelay", 1},
    // the enemy
    {"AIController", "HitAI", 1},
    {"AIController", "DeathAI", 1},
    {"AIController", "Die", 1},
    {"AIController", "Shoot", 0},
    {"AIController", "MoveAI", 0},
    {"AIController", "StopAI", 0},
    {"AIController", "SliderValues", 1},
    {"AIController", "PauseAnimator", 0},
    {"AIController", "UpdateAnimator", 0},
    {"AIController", "ApplyForce", 2},
    {"AIController", "CopyTransformsRecurse", 2},
    {"AIController", "Muzzle", 0},
    {"AIController", "HoldTimer", 0},
    {"AIInput", "Horizontal", 0},
    {"AIInput", "Vertical", 0},
    {"AIInput", "JumpPressed", 0},
    {"AIInput", "Move", 1},
    {"AIInput", "Jump", 0},
    {"AnimatorController", "PauseAnimator", 0},
    {"AnimatorController", "UpdateAnimator", 0},
    // hostages
    {"Hostage", "MoveAI", 0},
    {"Hostage", "StopAI", 0},
    {"Hostage", "ReleaseGirl", 0},
    {"HostageInput", "Horizontal", 0},
    {"HostageInput", "Vertical", 0},
    {"HostageInput", "JumpPressed", 0},
    {"HostageInput", "Move", 1},
    {"HostageInput", "Jump", 0},
};

// The name generator may yield only letters, digits and underscores, which holds as long as both
// columns are plain identifiers.
INSTANTIATE_TEST_SUITE_P(Fight, OperationsByNameTest, ::testing::ValuesIn(kOperations),
                         [](const auto& c) { return std::string(c.param.type) + "_" + c.param.operation; });

// The death helpers by name: each owner pushes the bodies below a root by its own rule and puts
// one transform where another is.
struct PushCase {
    const char* type;
    // Signed: a negative value means the owner pushes against the direction it is given. With
    // direction (1, 0, 0) and -5 the expected velocity is (-5, 0, 0).
    float pushPerUnit;  // velocity change along the given direction
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.type; }

class DeathHelpersByNameTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(DeathHelpersByNameTest, PushEveryBodyBelowTheRootAndCopyThePlacement) {
    const PushCase& c = GetParam();
    engine::Engine engine;
    const engine::TypeInfo& type = *engine::TypeInfo::FindByName(c.type);
    // The component is added through its type information, so one test body serves every owner and
    // reaches the helpers by name alone.
    engine::Component& owner = engine.CreateObject("Owner").AddComponent(type);
    GameObject& root = engine.CreateObject("Body");
    // Gravity is off on each body so that the velocities compared below can hold nothing but the
    // push.
    root.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    GameObject& hips = engine.CreateObject("Hips", &root.transform());
    hips.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    GameObject& bone = engine.CreateObject("Bone", &hips.transform());  // no body: its children still pushed
    GameObject& hand = engine.CreateObject("Hand", &bone.transform());
    hand.AddComponent<engine::Rigidbody>().SetUseGravity(false);

    // The JSON array carries the arguments in parameter order: an object is given by its name in
    // the scene, a vector as three numbers.
    type.FindInvocation("ApplyForce")->call(owner, json::parse(R"(["Body", [1, 0, 0]])"));
    EXPECT_EQ(root.GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero()) << "the root gets nothing";
    // Hips is a direct child of the root and Hand lies two levels further down, behind a bone
    // without a body, so a search that stopped at the first gap would miss it. Comparing whole
    // vectors also shows that nothing is pushed along y or z.
    for (GameObject* pushed : {&hips, &hand}) {
        EXPECT_LT(Vector3::Distance(pushed->GetComponent<engine::Rigidbody>()->velocity(), {c.pushPerUnit, 0, 0}), 1e-4f)
            << pushed->name();
    }

    // The source comes first and the target second: Body takes the place and rotation of Marker. A
    // position off the origin and a quarter turn make sure that a call which does nothing cannot
    // pass.
    GameObject& marker = engine.CreateObject("Marker");
    marker.transform().SetPositionAndRotation({3, 1, -2}, engine::Quaternion::Euler(0, 90, 0));
    type.FindInvocation("CopyTransformsRecurse")->call(owner, json::parse(R"(["Marker", "Body"])"));
    EXPECT_LT(Vector3::Distance(root.transform().position(), {3, 1, -2}), 1e-5f);
    EXPECT_LT(engine::Quaternion::Angle(root.transform().rotation(), marker.transform().rotation()), 1e-3f);
    // Hips was created at its parent's origin. A local position that is still zero means it
    // followed the root to the new place and was not left behind in the world.
    EXPECT_LT(Vector3::Distance(hips.transform().localPosition(), Vector3::zero()), 1e-5f) << "children move along";

    // A name that no object bears has to be reported as an exception, not passed over in silence.
    EXPECT_THROW(type.FindInvocation("ApplyForce")->call(owner, json::parse(R"(["Nobody", [1, 0, 0]])")),
                 std::invalid_argument);
}

// The push differs in size and in sign between owners, so these helpers cannot be merged into one
// without carrying the factor along.
INSTANTIATE_TEST_SUITE_P(Owners, DeathHelpersByNameTest,
                         ::testing::Values(PushCase{"WeaponHandler", -5}, PushCase{"PlayerGun", -10},
                                           PushCase{"AIController", 10}),
                         [](const auto& c) { return std::string(c.param.type); });

TEST(GunPickupByNameTest, DrawsTheTossedGunIntoTheNamedHolder) {
    engine::Engine engine;
    GameObject& holder = engine.CreateObject("Holder");
    holder.transform().SetPosition({0, 1, 0});
    auto& gun = engine.CreateObject("Tossed Gun").AddComponent<GunHandler>();
    // Five units ahead of the holder, far enough that the gun still has a way to go when the call
    // returns.
    gun.transform().SetPosition({0, 1, 5});
    gun.type().FindInvocation("Pickup")->call(gun, json::parse(R"(["Holder"])"));
    // Checked before any frame has run: the call itself must hang the gun below the holder and set
    // the target, and only the movement is left to the frames.
    EXPECT_EQ(gun.transform().parent(), &holder.transform());
    EXPECT_EQ(gun.Target.get(), &holder.transform());
    engine.RunFrames(30);  // the draw-in runs in real time and ends within a unit of the holder
    // Once the gun has arrived, its GunHandler can no longer be found in the scene.
    EXPECT_FALSE(engine.FindObjectOfType<GunHandler>());
}

}  // namespace
