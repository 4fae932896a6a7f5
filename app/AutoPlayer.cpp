/*
 * Chooses one course of action for each frame and leaves the touches to hand_. Act deals in turn
 * with a reloaded scene, a panel button that is due and a level not in play, and only then lets
 * Play choose a goal; whichever applies first ends the frame's decision. Time is the frame count
 * divided by a fixed rate, so Act has to be called exactly once for each engine step.
 */
#include "AutoPlayer.h"

#include <limits>

#include "SimFrameLoop.h"
#include "platform/core/Engine.h"

using engine::Vector3;

namespace {

constexpr float kCageNear = 4.5f;   // the cage opens for a player within 7 units
constexpr float kMarkerNear = 1.5f; // objective panels are offered within 3.25 units

// Null when there are no enemies; on a tie the one listed first stays. The pointer leads into the
// snapshot and is good only as long as that lives.
const AutoPlaySight::Enemy* Nearest(const AutoPlaySight& sight) {
    const AutoPlaySight::Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const AutoPlaySight::Enemy& enemy : sight.enemies) {
        const float distance = Vector3::Distance(enemy.feet, sight.feet);
        if (distance < best) {
            best = distance;
            nearest = &enemy;
        }
    }
    return nearest;
}

const Vector3* Nearest(const std::vector<Vector3>& points, Vector3 from) {
    const Vector3* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Vector3& point : points) {
        if (const float distance = Vector3::Distance(point, from); distance < best) {
            best = distance;
            nearest = &point;
        }
    }
    return nearest;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, bool goOn)
    : engine_(engine), hand_(engine), panels_(goOn), loads_(engine.sceneLoadCount()) {}

void AutoPlayer::Act() {
    // Comes before every early return, so last frame's tap is lifted whatever is decided now.
    hand_.BeginFrame();
    now_ = double(frame_++) / kSimFramesPerSecond;
    if (engine_.sceneLoadCount() != loads_) {
        loads_ = engine_.sceneLoadCount();
        hand_.LiftAll();
        panels_.Clear();
        ForgetTheLevel();
        return;
    }
    if (const engine::RectTransform* button = panels_.Due(engine_, now_)) {
        Rest();
        // The tap may be refused while the finger is busy. Due has already noted the press, so the
        // button is offered again after its pause.
        hand_.Tap(*button);
        return;
    }
    const AutoPlaySight sight = LookAtScene(engine_);
    // showing() reflects the Due call just above, which therefore has to come first.
    if (!sight.started || sight.rig == AutoPlaySight::Rig::None || panels_.showing()) {
        Rest();
        return;
    }
    Play(sight);
}

void AutoPlayer::Rest() {
    hand_.Stick(engine::Vector2::zero());
    hand_.LiftLook();
}

void AutoPlayer::ForgetTheLevel() {
    // -10 lies before the start of both clocks, so waits measured from these times have already
    // passed at time 0.
    lastShot_ = unstickUntil_ = aimedSince_ = shotLands_ = -10;
    pendingYaw_ = pendingPitch_ = 0;
    stuckSince_ = now_;
}

// Enemies first, since the door opens only once every one is down; then the cameras, the
// objective, a caged hostage and the way out.
void AutoPlayer::Play(const AutoPlaySight& sight) {
    if (const AutoPlaySight::Enemy* enemy = EnemyInSight(sight)) {
        Fight(sight, *enemy);
        return;
    }
    // No enemy is in sight here, so the bot walks on with no stopping distance until one comes
    // into view.
    if (const AutoPlaySight::Enemy* enemy = Nearest(sight)) {
        WalkTo(sight, enemy->feet, 0);
        return;
    }
    if (const Vector3* camera = Nearest(sight.cameras, sight.feet)) {
        BreakCamera(sight, *camera);
        return;
    }
    // WalkTo returns false on arrival, which passes control to the next goal: 1.2 units from the
    // marker is within kMarkerNear, so the cage is tried next.
    if (sight.objective && WalkTo(sight, *sight.objective, kMarkerNear)) return;
    if (sight.cage && WalkTo(sight, *sight.cage, kCageNear)) return;
    if (sight.door && WalkTo(sight, *sight.door, 0)) return;
    Rest();
}
