// Single tweens of a transform: timing, eases, time bases, handles and lost targets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace engine {
namespace {

// Starts tweens on transforms in a live engine, runs frames and checks where the transforms stand
// and what the tween handles report. A frame is 1/30 s of real time, so a one-second tween lands
// on frame 30, and most expectations follow from counting frames. Values are read between frames,
// after the tweens have written to their transforms. The handle returned at creation sets ease,
// delay, time base and completion callback, and later tells whether the tween is still active or
// playing. The engine is a fixture member, so no object, tween or clock setting carries over from
// one test to the next.
class TweenTest : public ::testing::Test {
protected:
    // The position is local, so with a parent given it is an offset in the parent's space. It is
    // set after parenting for that reason.
    Transform& Make(const char* name, Vector3 position = Vector3::zero(), Transform* parent = nullptr) {
        Transform& transform = engine.CreateObject(name, parent).transform();
        transform.SetLocalPosition(position);
        return transform;
    }
    Engine engine;
};

// Compares with no tolerance, one axis at a time so a failure shows which one is off. Use it where
// a value must be hit exactly, not for results of accumulated arithmetic.
void ExpectVectorEq(Vector3 actual, Vector3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST_F(TweenTest, EachKindLandsExactlyOnItsTargetWhenItsDurationHasPassed) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> start;
        std::function<bool(const Transform&)> atTarget;
    };
    // These fractions have no exact float form, so computing start plus difference could end one
    // rounding step away. The exact comparisons below therefore demand the target value itself at
    // the end.
    const Vector3 target{3.3f, -1.7f, 0.1f};
    const Case cases[] = {
        {"Move", [&](Transform& t) { return Tweens::Move(t, target, 1); },
         [&](const Transform& t) { return t.localPosition() == target; }},
        {"LocalMove", [&](Transform& t) { return Tweens::LocalMove(t, target, 1); },
         [&](const Transform& t) { return t.localPosition() == target; }},
        {"LocalRotate",
         [&](Transform& t) {
             return Tweens::LocalRotate(t, {10, 200, 30}, 1);
         },
         [&](const Transform& t) { return t.localRotation() == Quaternion::Euler(10, 200, 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& transform = Make(c.name, {1, 2, 3});
        // Declared inside the loop because the callback holds a reference to it. The tween has
        // finished before the iteration ends, so the reference does not outlive the counter.
        int completions = 0;
        Tween tween = c.start(transform).OnComplete([&] { ++completions; });
        engine.RunFrames(29);  // 29/30 s
        EXPECT_FALSE(c.atTarget(transform));
        EXPECT_TRUE(tween.IsActive());
        engine.Step();  // one second
        EXPECT_TRUE(c.atTarget(transform));
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completions, 1);
        // Extra frames show that a finished tween neither moves its target again nor repeats its
        // callback.
        engine.RunFrames(5);
        EXPECT_TRUE(c.atTarget(transform));
        EXPECT_EQ(completions, 1);
    }
}

// Starts a linear one-second move from inside its first per-frame hook.
class MoverOnUpdate : public Component {
    ENGINE_TYPE(MoverOnUpdate, Component)
public:
    Tween tween;

protected:
    void Update() override {
        // Update runs again in later frames, so the id check keeps it from starting a second move
        // over the first.
        if (!tween.id()) tween = Tweens::LocalMove(transform(), {1, 0, 0}, 1).SetEase(Ease::Linear);
    }
};
ENGINE_DEFINE_TYPE(MoverOnUpdate, "Tests.MoverOnUpdate") {}

TEST_F(TweenTest, ATweenStartsFromTheValueAtCreationAndAdvancesFromTheNextUpdate) {
    Transform& between = Make("made between frames");
    Tweens::LocalMove(between, {1, 0, 0}, 1).SetEase(Ease::Linear);
    between.SetLocalPosition({0, 0, 5});  // too late: the start was read when the tween was made
    auto& mover = Make("made in a frame").gameObject().AddComponent<MoverOnUpdate>();

    engine.Step();
    EXPECT_NEAR(between.localPosition().x, 1.0f / 30, 1e-6f);
    EXPECT_EQ(between.localPosition().z, 0.0f);
    ExpectVectorEq(mover.transform().localPosition(), Vector3::zero());  // the frame it was made in does not count
    EXPECT_TRUE(mover.tween.IsActive());
    // Until its first advance a new tween is active but not yet playing.
    EXPECT_FALSE(mover.tween.IsPlaying());

    // After 30 frames in all, the first move has had its full second, while the mover's has had
    // 29/30 s because its creation frame was not counted. It needs the 31st frame to land.
    engine.RunFrames(29);
    EXPECT_EQ(between.localPosition().x, 1.0f);
    EXPECT_LT(mover.transform().localPosition().x, 1.0f);
    engine.Step();
    EXPECT_EQ(mover.transform().localPosition().x, 1.0f);
}

TEST_F(TweenTest, OutBackOvershootsTheTargetBeforeSettlingOnIt) {
    // A tossed gun drawn into its holder: local position to zero over 0.75 s.
    Transform& gun = Make("gun", {1, 0, 0});
    Tweens::LocalMove(gun, Vector3::zero(), 0.75f).SetEase(Ease::OutBack);
    float lowest = 1;
    // 22 frames are about 0.733 s, just short of the 0.75 s duration, so the loop sees the whole
    // path except the landing.
    for (int frame = 1; frame <= 22; ++frame) {
        engine.Step();
        lowest = std::min(lowest, gun.localPosition().x);
        // Frame 13 is 0.433 s, or about 0.58 of the duration, close to the peak of the overshoot.
        if (frame == 13) {
            EXPECT_LT(gun.localPosition().x, 0.0f) << "mid-way it is past the holder";
        }
    }
    // The ease overshoots by about a tenth of the distance. The gun travels from 1 to 0, so that
    // tenth shows as -0.1.
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    engine.Step();  // 23 frames hold 0.75 s
    EXPECT_EQ(gun.localPosition().x, 0.0f);
}

TEST_F(TweenTest, RealTimeTweensIgnoreSlowMotionWhileGameTimeTweensSlowWithIt) {
    Transform& realTime = Make("real");
    Transform& gameTime = Make("game");
    Tween real = Tweens::LocalMove(realTime, {1, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tween game = Tweens::LocalMove(gameTime, {1, 0, 0}, 1).SetEase(Ease::Linear);
    // Set after both tweens exist, so the scale has to be applied as they advance and not when
    // they are made.
    engine.clock().SetTimeScale(0.05f);

    engine.RunFrames(30);
    EXPECT_EQ(realTime.localPosition().x, 1.0f);
    EXPECT_FALSE(real.IsActive());
    // 30 frames at a scale of 0.05 give 30 * 0.05 / 30 = 0.05 s of game time, a twentieth of the
    // way.
    EXPECT_NEAR(gameTime.localPosition().x, 0.05f, 1e-5f);

    engine.RunFrames(569);  // 599 frames of 0.05/30 s of game time
    EXPECT_TRUE(game.IsActive());
    engine.Step();
    EXPECT_EQ(gameTime.localPosition().x, 1.0f);
    EXPECT_FALSE(game.IsActive());
}

TEST_F(TweenTest, ADelayedTweenWaitsThenStartsFromWhereItsTargetIsThen) {
    Transform& transform = Make("delayed");
    Tween tween = Tweens::LocalMove(transform, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    // 14 frames are 0.467 s, one frame short of the delay.
    engine.RunFrames(14);
    ExpectVectorEq(transform.localPosition(), Vector3::zero());
    EXPECT_FALSE(tween.IsPlaying());
    // Moved during the wait, so the tween must start from here and not from the zero it was
    // created at.
    transform.SetLocalPosition({0, 2, 0});

    engine.RunFrames(8);  // 0.5 s waited, about 0.23 s moved
    EXPECT_TRUE(tween.IsPlaying());
    // Seven of the 15 moving frames have passed, so y is about 2 * (1 - 7/15) = 1.07. Had the
    // start been read at creation, y would be 0.
    EXPECT_GT(transform.localPosition().y, 0.5f);
    EXPECT_LT(transform.localPosition().y, 2.0f);
    engine.RunFrames(8);  // one second in all
    ExpectVectorEq(transform.localPosition(), {1, 0, 0});
}

TEST_F(TweenTest, LocalRotateTurnsTheShorterWayRound) {
    Transform& transform = Make("turning");
    transform.SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(transform, {0, 10, 0}, 1).SetEase(Ease::Linear);
    engine.RunFrames(15);
    // Half-way between 350 and 10 through 0, not through 180.
    EXPECT_LT(Quaternion::Angle(transform.localRotation(), Quaternion::identity()), 0.01f);
    engine.RunFrames(15);
    EXPECT_TRUE(transform.localRotation() == Quaternion::Euler(0, 10, 0));
}

TEST_F(TweenTest, AKilledTweenStopsWhereItIsAndItsHandleStaysDead) {
    Transform& transform = Make("killed");
    bool completed = false;
    Tween killed = Tweens::LocalMove(transform, {1, 0, 0}, 1).OnComplete([&] { completed = true; });
    engine.RunFrames(10);
    killed.Kill();
    // Read after the kill, as the reference for showing that nothing moves the transform later.
    const Vector3 stoppedAt = transform.localPosition();
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(killed.IsPlaying());

    // A tween made afterwards is not reachable through the dead handle.
    Tween next = Tweens::LocalMove(transform, {0, 0, 0}, 10);
    // Killing or configuring through the dead handle must change nothing, even though a newer
    // tween now runs on the same transform.
    killed.Kill();
    killed.SetEase(Ease::OutBack).SetUpdate(true).OnComplete([&] { completed = true; });
    EXPECT_TRUE(next.IsActive());
    // Killed before a frame runs, so this tween cannot move the transform away from the recorded
    // position.
    next.Kill();
    // Longer than the 30 frames the first move needed, so a surviving tween or callback would have
    // shown itself.
    engine.RunFrames(40);
    ExpectVectorEq(transform.localPosition(), stoppedAt);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsQuietly) {
    Transform& doomed = Make("doomed");
    Transform& other = Make("other");
    bool completed = false;
    Tween lost = Tweens::Move(doomed, {1, 0, 0}, 1).OnComplete([&] { completed = true; });
    Tween kept = Tweens::Move(other, {1, 0, 0}, 1);
    // Both moves are a third of the way when one target goes. The 30 frames after that are enough
    // for the other to finish.
    engine.RunFrames(10);
    Destroy(doomed.gameObject());
    engine.RunFrames(30);
    EXPECT_FALSE(lost.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(other.position().x, 1.0f);
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTest, WorldMovesIgnoreAMovingParentAndLocalMovesRideWithIt) {
    Transform& parent = Make("parent");
    parent.SetLocalEulerAngles({0, 90, 0});
    Transform& world = Make("world", {1, 0, 0}, &parent);
    Transform& local = Make("local", {1, 0, 0}, &parent);
    Tweens::Move(world, {5, 0, 0}, 1);
    Tweens::LocalMove(local, {5, 0, 0}, 1);
    for (int frame = 0; frame < 30; ++frame) {
        // The parent moves before the step, so the tween's last write already sees its final
        // place. Moving it afterwards would carry the world-space child off its target by one more
        // offset.
        parent.SetPosition(parent.position() + Vector3{0, 0.1f, 0.2f});
        engine.Step();
    }
    const Vector3 worldEnd = world.position();
    EXPECT_NEAR(worldEnd.x, 5.0f, 1e-4f);
    EXPECT_NEAR(worldEnd.y, 0.0f, 1e-4f);
    EXPECT_NEAR(worldEnd.z, 0.0f, 1e-4f);
    // Exact, since the local value is written directly. World positions pass through the parent's
    // rotation and summed offsets and so need a tolerance.
    ExpectVectorEq(local.localPosition(), {5, 0, 0});
    const Vector3 localEnd = local.position();  // turned with the parent: local +x is world -z
    EXPECT_NEAR(localEnd.x, 0.0f, 1e-4f);
    EXPECT_NEAR(localEnd.y, 3.0f, 1e-4f);
    // 30 offsets of 0.2 bring the parent to z = 6, and the child's local x of 5 takes 5 off again.
    EXPECT_NEAR(localEnd.z, 6.0f - 5.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
