// Sequences: order and timing of their steps, time bases, kills and lost targets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Plays sequences of moves, waits and callbacks on a stepped engine and checks when each part
// happens. A frame lasts 1/30 s, so times turn into frame numbers: 0.5 s is 15 frames. Callbacks
// made by Note write their name and the current frame to a shared log, which the tests compare as
// a whole, so order, timing and missing entries are all checked at once.
class SequenceTest : public ::testing::Test {
protected:
    Transform& Make(const char* name) { return engine.CreateObject(name).transform(); }
    // Notes what happened and in which frame.
    std::function<void()> Note(std::string what) {
        // The frame is read when the callback runs, not when it is made. The text is captured by
        // value because the callback outlives this call.
        return [this, what] { log.push_back(what + "@" + std::to_string(engine.clock().frameCount())); };
    }
    Engine engine;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, StepsRunInOrderWithCallbacksAndIntervalsInBetween) {
    Transform& transform = Make("box");
    Sequence sequence = Tweens::NewSequence();
    // The first move ends at 0.1 s, the wait at 0.6 s and the second move at 0.8 s, which gives
    // frames 3, 18 and 24. The joined rotation runs beside the second move and adds no time.
    sequence.Append(Tweens::LocalMove(transform, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete(Note("first move")))
        .AppendCallback(Note("a"))
        .AppendInterval(0.5f)
        .AppendCallback([&] {
            Note("b")();
            transform.SetLocalPosition({0, 3, 0});  // the next move starts from here
        })
        .Append(Tweens::LocalMove(transform, {2, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .Join(Tweens::LocalRotate(transform, {0, 90, 0}, 0.2f))
        .AppendCallback(Note("c"))
        .OnComplete(Note("done"));

    engine.RunFrames(21);  // 0.7 s: half-way through the second move
    // Half-way from (0, 3, 0) to (2, 0, 0) is (1, 1.5, 0). A start taken when the sequence was
    // built would leave y at 0.
    EXPECT_NEAR(transform.localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(transform.localPosition().y, 1.5f, 1e-4f);
    EXPECT_GT(Quaternion::Angle(transform.localRotation(), Quaternion::identity()), 1.0f);
    EXPECT_TRUE(sequence.IsPlaying());

    engine.RunFrames(10);
    EXPECT_THAT(log, ElementsAre("first move@3", "a@3", "b@18", "c@24", "done@24"));
    EXPECT_EQ(transform.localPosition(), (Vector3{2, 0, 0}));
    EXPECT_EQ(transform.localRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, AShortMoveAndItsCallbacksAllHappenInTheFirstUpdateEvenInSlowMotion) {
    // The gun toss: a 0.01 s nudge, then the release, in real time while the world crawls.
    engine.clock().SetTimeScale(0.05f);
    Transform& gun = Make("gun");
    gun.SetLocalPosition({0, 1, 0});
    Vector3 placeAtRelease;
    Sequence toss = Tweens::NewSequence();
    // One real frame, 1/30 s, is longer than the whole move, so the callbacks follow in the same
    // update. In game time a frame would add only 1/600 s, and the move would take about six.
    toss.Append(Tweens::Move(gun, gun.position() - Vector3::forward(), 0.01f))
        .AppendCallback([&] { placeAtRelease = gun.position(); })
        .AppendCallback(Note("released"))
        .SetUpdate(true);
    EXPECT_TRUE(log.empty());  // built, not yet run

    engine.Step();
    // The callback sees the move's end position, not a point part of the way there.
    EXPECT_EQ(placeAtRelease, (Vector3{0, 1, -1}));
    EXPECT_THAT(log, ElementsAre("released@1"));
    EXPECT_FALSE(toss.IsActive());
}

TEST_F(SequenceTest, AGameTimeSequenceSlowsWithTheTimeScale) {
    engine.clock().SetTimeScale(0.05f);
    Sequence real = Tweens::NewSequence().AppendInterval(1).AppendCallback(Note("real")).SetUpdate(true);
    Sequence game = Tweens::NewSequence().AppendInterval(1).AppendCallback(Note("game"));
    // At a scale of 0.05 a frame adds 1/600 s of game time, so one second needs 600 frames and is
    // not over after 599.
    engine.RunFrames(599);
    EXPECT_FALSE(real.IsActive());
    EXPECT_TRUE(game.IsActive());
    engine.Step();
    EXPECT_THAT(log, ElementsAre("real@30", "game@600"));
}

TEST_F(SequenceTest, KillingASequenceStopsItsTweensAndSkipsItsLaterCallbacks) {
    Transform& transform = Make("box");
    Tween move = Tweens::LocalMove(transform, {1, 0, 0}, 1);
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendCallback(Note("early")).Append(move).AppendCallback(Note("late")).OnComplete(Note("done"));
    engine.RunFrames(10);
    sequence.Kill();
    // Killing leaves the object where it was, about a third of the way, and does not jump to the
    // end.
    const Vector3 stoppedAt = transform.localPosition();
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(move.IsActive());
    // Runs past frame 30, when the late callback would have been due.
    engine.RunFrames(40);
    EXPECT_EQ(transform.localPosition(), stoppedAt);
    EXPECT_THAT(log, ElementsAre("early@1"));
}

TEST_F(SequenceTest, KillingOneOfItsTweensLeavesTheRestOfTheSequenceRunning) {
    Transform& transform = Make("box");
    Tween move = Tweens::LocalMove(transform, {1, 0, 0}, 1).OnComplete(Note("move done"));
    Tweens::NewSequence().Append(move).AppendCallback(Note("after")).OnComplete(Note("done"));
    engine.RunFrames(10);
    move.Kill();
    const Vector3 stoppedAt = transform.localPosition();
    // Reaches frame 35. The killed move keeps its time slot, so the next callback still comes at
    // frame 30, but its own OnComplete is not called.
    engine.RunFrames(25);
    EXPECT_EQ(transform.localPosition(), stoppedAt);
    EXPECT_THAT(log, ElementsAre("after@30", "done@30"));
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    Sequence sequence = Tweens::NewSequence();
    // The handle is captured by reference, so the callback kills the sequence that is running it.
    // The later callback and OnComplete are dropped although they were due in the same update.
    sequence.AppendCallback([&] { sequence.Kill(); }).AppendCallback(Note("never")).OnComplete(Note("never done"));
    engine.RunFrames(3);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ASequenceWhoseTweenLostItsTargetStopsQuietly) {
    Transform& gun = Make("gun");
    Sequence toss = Tweens::NewSequence();
    toss.AppendInterval(0.2f).Append(Tweens::Move(gun, {0, 0, -1}, 0.1f)).AppendCallback(Note("release"));
    // The target goes before the move is due at 0.2 s. The sequence then ends without calling the
    // release callback.
    Destroy(gun.gameObject());
    engine.RunFrames(30);
    EXPECT_FALSE(toss.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ASceneReloadDropsTheSequencesOfTheSceneBefore) {
    engine.LoadScene([](Engine& e) { e.CreateObject("level"); });
    Sequence before = Tweens::NewSequence().AppendInterval(0.5f).AppendCallback(Note("before"));
    engine.RequestSceneReload();
    engine.Step();
    // Made after frame 1, so its 15 frames end at frame 16. The earlier sequence would have logged
    // at frame 15 had it survived the reload.
    Sequence after = Tweens::NewSequence().AppendInterval(0.5f).AppendCallback(Note("after"));
    EXPECT_TRUE(after.IsActive());
    engine.RunFrames(20);
    EXPECT_FALSE(before.IsActive());
    EXPECT_THAT(log, ElementsAre("after@16"));
}

}  // namespace
}  // namespace engine
