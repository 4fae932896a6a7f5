// The fixed-step character mover: reading its input, turning, walking, jumping, and slowing
// with the time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../math/MathExpect.h"
#include "support/TempFolder.h"
#include "CharacterWorld.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/CharacterMover.h"
#include "platform/character/PositionSmoother.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/scene/SceneFile.h"

namespace engine::testing {
namespace {

// Runs a CharacterMover through whole engine frames and compares where its object ends up with
// values worked out from the mover's own speed, turn, jump and gravity settings. The fixture puts
// a controller, the mover and an input component on one object standing on a CharacterWorld floor;
// tests change the input's fields between frames and the mover reads them as it steps. Expected
// distances come from the clock's fixed time, not from the frame count. The last test builds the
// same components from scene JSON.
class ScriptedInput : public CharacterInput {
    ENGINE_TYPE(ScriptedInput, CharacterInput)
public:
    float horizontal = 0;
    float vertical = 0;
    bool jump = false;
    float Horizontal() override { return horizontal; }
    float Vertical() override { return vertical; }
    bool JumpPressed() override { return jump; }
};

ENGINE_DEFINE_TYPE(ScriptedInput, "Tests.ScriptedInput") {
    // These names are the keys a scene's "fields" object uses, as the scene test does to hold
    // vertical at 1.
    type.Field("horizontal", &ScriptedInput::horizontal)
        .Field("vertical", &ScriptedInput::vertical)
        .Field("jump", &ScriptedInput::jump);
}

// Steers toward a point the way scripted characters do: horizontal is the angle to it in the
// character's own frame, vertical the forward part of the unit direction to it.
class SteerToward : public CharacterInput {
    ENGINE_TYPE(SteerToward, CharacterInput)
public:
    Vector3 goal;
    // From the origin, unturned, the goal (4, 0, -3) gives a local direction of (0.8, 0, -0.6), so
    // the angle is atan2(0.8, -0.6), about 2.21 radians to the right.
    float Horizontal() override { return std::atan2(Local().x, Local().z); }
    float Vertical() override { return Local().z; }
    bool JumpPressed() override { return false; }

private:
    Vector3 Local() const {
        Vector3 toward = goal - transform().position();
        // Height is dropped before measuring, so only the horizontal distance and direction count.
        toward.y = 0;
        // Within 0.1 of the goal the zero vector makes both the angle and the forward part 0, so
        // the character stops instead of circling the point.
        if (toward.magnitude() < 0.1f) return Vector3::zero();
        return transform().InverseTransformDirection(toward.normalized());
    }
};

ENGINE_DEFINE_TYPE(SteerToward, "Tests.SteerToward") {}

class CharacterMoverTest : public ::testing::Test {
protected:
    template <class Input = ScriptedInput>
    Input& Character(Vector3 feet = Vector3::zero()) {
        CharacterController& controller = world.Mover(feet);
        GameObject& object = controller.gameObject();
        // feet() reads through this pointer, so a test must set it first, here or by hand. The
        // object belongs to the world's engine, and the returned input stays valid as long as that
        // does.
        mover = &object.AddComponent<CharacterMover>();
        return object.AddComponent<Input>();
    }
    Vector3 feet() const { return mover->transform().position(); }
    Clock& clock() { return world.engine.clock(); }

    CharacterWorld world;
    CharacterMover* mover = nullptr;
};

TEST_F(CharacterMoverTest, WalksForwardBySpeedTimesTheFixedStepsTakenAndStaysGrounded) {
    ScriptedInput& input = Character();
    input.vertical = 0.5f;
    world.engine.RunFrames(30);
    EXPECT_TRUE(mover->isGrounded());
    // Half input gives half speed, and fixedTime is the time the mover has really been stepped
    // for.
    EXPECT_NEAR(feet().z, 0.5f * mover->speed * clock().fixedTime(), 0.01f);
    EXPECT_NEAR(feet().x, 0, 1e-4f);
    EXPECT_NEAR(feet().y, 0, 0.01f);
}

TEST_F(CharacterMoverTest, TurnsByTheHorizontalAngleAtMostTurnSpeedPerSecond) {
    ScriptedInput& input = Character();
    input.horizontal = std::numbers::pi_v<float> / 2;
    world.engine.Step();  // first frame: Start, then one fixed step
    // The quarter turn asked for is larger than one step's allowance, so the cap decides the
    // result.
    const float firstTurn = mover->turnSpeed * clock().fixedDeltaTime();
    EXPECT_NEAR(mover->transform().eulerAngles().y, firstTurn * Mathf::Rad2Deg, 1e-3f);

    mover->turnSpeed = 1000;
    input.horizontal = -0.25f;  // a quarter radian to the left, whole in one step
    const Quaternion before = mover->transform().rotation();
    // A frame need not contain a fixed step, so frames run until fixed time moves on.
    const float fixedBefore = clock().fixedTime();
    while (clock().fixedTime() == fixedBefore) world.engine.Step();
    // The input is still held and is relative to the current facing, so each step turns another
    // 0.25 radians: two steps would make 0.5. Rounding absorbs float error in the division.
    const int steps = int(std::lround((clock().fixedTime() - fixedBefore) / clock().fixedDeltaTime()));
    EXPECT_NEAR(Quaternion::Angle(before, mover->transform().rotation()), 0.25f * steps * Mathf::Rad2Deg, 1e-2f);
}

TEST_F(CharacterMoverTest, AnAngleAndForwardInputReachesAPointAsScriptedCharactersSteer) {
    SteerToward& input = Character<SteerToward>();
    input.goal = {4, 0, -3};  // behind and to the right
    world.engine.RunFrames(120);
    EXPECT_LT(Vector3::Distance(feet(), input.goal), 0.15f);
}

TEST_F(CharacterMoverTest, MovesTwentyTimesSlowerAtTimeScaleOneTwentiethWithTheFixedStepScaled) {
    ScriptedInput& input = Character();
    input.vertical = 1;
    world.engine.RunFrames(30);
    const float normal = feet().z;

    // Back to the start, so that z again measures the distance walked from zero.
    mover->transform().SetPosition({0, 0, 0});
    clock().SetTimeScale(0.05f);
    // Scaled together with time, to 0.001 s, so the slowed frames still take about as many fixed
    // steps as the normal ones.
    clock().SetFixedDeltaTime(0.05f * 0.02f);
    world.engine.RunFrames(30);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(feet().z, normal * 0.05f, normal * 0.005f);
}

TEST_F(CharacterMoverTest, JumpsOnlyFromTheGroundAndLandsAgain) {
    ScriptedInput& input = Character();
    // The mover has to have met the floor before the jump, since it only leaves from the ground.
    world.engine.RunFrames(3);
    ASSERT_TRUE(mover->isGrounded());
    input.jump = true;
    world.engine.Step();
    // Released after one frame, or the mover would jump again on landing and not be at rest at the
    // end.
    input.jump = false;
    EXPECT_FALSE(mover->isGrounded());

    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        world.engine.Step();
        highest = std::fmax(highest, feet().y);
    }
    // Rise under constant gravity is v² / 2g: a jumpSpeed of 6 against a gravity of 20 gives 36 /
    // 40 = 0.9. The tolerance allows for motion in discrete steps.
    const float expected = mover->jumpSpeed * mover->jumpSpeed / (2 * mover->gravity);
    EXPECT_NEAR(highest, expected, 0.1f);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(feet().y, 0, 0.01f);
}

TEST_F(CharacterMoverTest, WithoutAnInputItStillFallsToTheGround) {
    // Built without Character(), which would add an input component.
    CharacterController& controller = world.Mover({0, 2, 0});
    mover = &controller.gameObject().AddComponent<CharacterMover>();
    world.engine.RunFrames(45);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(feet().y, 0, 0.01f);
}

TEST(CharacterSceneTest, AScenePutsTogetherAMoverItsInputAndAFollowingCamera) {
    TempFolder folder;
    Engine engine;
    // The centre height 0.95 is half of 1.8 plus the 0.05 skin, which puts the feet at the
    // object's origin, as CharacterWorld::Mover does. The camera names its target by object name.
    LoadSceneFile(engine, folder.Write("scene.json", R"({
      "objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
        {"name": "Player", "components": [
          {"type": "CharacterController",
           "fields": {"height": 1.8, "radius": 0.4, "skinWidth": 0.05, "slopeLimit": 40, "stepOffset": 0.4, "center": [0, 0.95, 0]}},
          {"type": "Tests.ScriptedInput", "fields": {"vertical": 1}},
          {"type": "CharacterMover", "fields": {"speed": 4, "turnSpeed": 2, "gravity": 20, "jumpSpeed": 6}}]},
        {"name": "Camera", "position": [0, 3, -4],
         "components": [{"type": "PositionSmoother", "fields": {"target": "Player", "offset": [0, 3, -4], "smoothSpeed": 50}}]}
      ]
    })"));
    GameObject& player = *engine.FindObjectByName("Player");
    const CharacterController& controller = *player.GetComponent<CharacterController>();
    EXPECT_EQ(controller.height(), 1.8f);
    EXPECT_EQ(controller.radius(), 0.4f);
    EXPECT_EQ(controller.skinWidth(), 0.05f);
    EXPECT_EQ(controller.slopeLimit(), 40);
    EXPECT_EQ(controller.stepOffset(), 0.4f);
    EXPECT_EQ(player.GetComponent<CharacterMover>()->jumpSpeed, 6);

    engine.RunFrames(30);
    EXPECT_TRUE(player.GetComponent<CharacterMover>()->isGrounded());
    EXPECT_NEAR(player.transform().position().z, 4 * engine.clock().fixedTime(), 0.01f);
    const Vector3 camera = engine.FindObjectByName("Camera")->transform().position();
    EXPECT_TRUE(test::Near(camera, player.transform().position() + Vector3(0, 3, -4), 0.01f));
}

}  // namespace
}  // namespace engine::testing
