// Shooting: standing still so the world slows, turning onto the target and firing.
#include <cmath>
#include <limits>

#include "AutoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

using engine::Vector3;

namespace {

constexpr const char* kFireControl = "Canvas/Controls/Fire";
constexpr float kSightRange = 26;       // the first-person scanner reaches 30 units
constexpr float kAutoAimRange = 19;     // the auto-aim rig's outer scanner reaches 20 units
constexpr float kAutoAimAllRound = 5.5f;  // and its inner one 6 units all round
constexpr float kAutoAimHalfView = 60;  // degrees either side (of 70)
constexpr float kAimed = 3;             // degrees off at which a shot is taken
constexpr float kCameraAimed = 0.6f;
constexpr float kSlowed = 0.1f;         // the time scale at which the world counts as slowed
constexpr double kShotEvery = 0.4;      // real seconds between presses of the fire control
constexpr float kCameraRange = 11;
constexpr float kScannerHalfAngle = 45;  // the first-person scanner sees 90 degrees across
constexpr float kConeMargin = 4;
constexpr double kSteadyAim = 0.25;      // real seconds on the mark, so the scanner has looked again
constexpr float kStandsAt = 8.5f;        // enemies stop to shoot at 8 units
constexpr float kBulletSpeed = 60;       // units a game second, as a player comes to judge it
constexpr float kBossLater = 4;          // units
constexpr float kKeepTarget = 2;
constexpr float kCameraNotUnder = 3;    // horizontal distance kept from a camera on the wall

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

bool AutoPlayer::InSight(const AutoPlaySight& sight, const AutoPlaySight::Enemy& enemy) const {
    const bool autoAim = sight.rig == AutoPlaySight::Rig::AutoAim;
    return Vector3::Distance(enemy.centre, sight.eye) <= (autoAim ? kAutoAimRange : kSightRange) &&
           AutoPlaySight::Clear(sight.eye, enemy.centre);
}

// The nearest enemy in sight, the first to come within shooting distance; a boss, who takes
// several hits, after the others near it. The bot keeps to its enemy unless another is clearly
// nearer, so as not to swing between two.
const AutoPlaySight::Enemy* AutoPlayer::EnemyInSight(const AutoPlaySight& sight) const {
    const AutoPlaySight::Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const AutoPlaySight::Enemy& enemy : sight.enemies) {
        float distance = Vector3::Distance(enemy.centre, sight.eye) + (enemy.boss ? kBossLater : 0);
        if (enemy.id == target_) distance -= kKeepTarget;
        if (distance >= best || !InSight(sight, enemy)) continue;
        best = distance;
        nearest = &enemy;
    }
    return nearest;
}

float AutoPlayer::AimYaw(const AutoPlaySight& sight, const AutoPlaySight::Enemy& enemy) const {
    const float onIt = YawTowards(sight.eye, enemy.centre);
    for (float off = 0; off <= kScannerHalfAngle - kConeMargin; off += 2) {
        for (const float yaw : {onIt + off, onIt - off}) {
            bool alone = true;
            for (const AutoPlaySight::Enemy& before : sight.enemies) {
                if (&before == &enemy) break;
                const float apart = std::abs(TurnBetween(yaw, YawTowards(sight.eye, before.centre)));
                if (apart < kScannerHalfAngle + kConeMargin && InSight(sight, before)) alone = false;
            }
            if (alone) return yaw;
        }
    }
    return onIt;
}

void AutoPlayer::PressFire() {
    const engine::GameObject* control = engine_.FindObjectByName(kFireControl);
    const auto* area = control ? control->GetComponent<engine::RectTransform>() : nullptr;
    if (area && hand_.Tap(*area)) lastShot_ = now_;
}

void AutoPlayer::Fight(const AutoPlaySight& sight, const AutoPlaySight::Enemy& enemy) {
    if (sight.rig == AutoPlaySight::Rig::AutoAim) {
        FightAutoAim(sight, enemy);
        return;
    }
    target_ = enemy.id;
    const float yaw = AimYaw(sight, enemy);
    const float pitch = PitchTowards(sight.eye, enemy.centre);
    const double sinceShot = now_ - lastShot_;
    if (!hand_.stickPushed()) {
        // The world slows only for a player who has set off: a nudge toward the enemy first.
        Move(sight, Flat(enemy.feet - sight.feet).normalized() * 0.5f, yaw);
        return;
    }
    hand_.Stick(engine::Vector2::zero());
    Turn(sight, yaw, pitch);
    const bool onMark = std::abs(TurnBetween(sight.yaw, yaw)) < kAimed && std::abs(TurnBetween(sight.bodyYaw, yaw)) < kAimed;
    if (!onMark) aimedSince_ = now_;
    // Each shot runs a moment at full speed: none while a bullet is on its way to a standing enemy.
    const float distance = Vector3::Distance(sight.muzzle, enemy.centre);
    const bool standing = !enemy.boss && Vector3::Distance(sight.feet, enemy.feet) <= kStandsAt;
    const bool onItsWay = standing && sight.gameTime < shotLands_ && Vector3::Distance(shotAt_, enemy.feet) < 0.5f;
    if (now_ - aimedSince_ >= kSteadyAim && !onItsWay && sight.timeScale <= kSlowed && sinceShot >= kShotEvery) {
        PressFire();
        if (lastShot_ == now_) {
            shotAt_ = enemy.feet;
            shotLands_ = sight.gameTime + distance / kBulletSpeed + 0.03;
        }
    }
}

// The auto-aim rig turns its gun onto the nearest enemy its scanners see: the bot only brings it
// within their view, rests the stick and fires.
void AutoPlayer::FightAutoAim(const AutoPlaySight& sight, const AutoPlaySight::Enemy& enemy) {
    const float distance = Vector3::Distance(Flat(enemy.feet), Flat(sight.feet));
    const float turn = TurnBetween(sight.yaw, YawTowards(sight.feet, enemy.feet));
    if (distance > kAutoAimAllRound && std::abs(turn) > kAutoAimHalfView) {
        const float across = engine::Mathf::Clamp(turn * engine::Mathf::Deg2Rad * 0.5f, -1.0f, 1.0f);
        hand_.Stick({std::abs(across) < 0.15f ? std::copysign(0.15f, across) : across, 0});
        return;
    }
    hand_.Stick(engine::Vector2::zero());
    if (sight.timeScale <= kSlowed && now_ - lastShot_ >= kShotEvery) PressFire();
}

// A camera on the wall breaks to a bullet through the middle of the screen: the bot finds a
// place from which it sees the camera, lines the gun's muzzle up with it and fires.
void AutoPlayer::BreakCamera(const AutoPlaySight& sight, Vector3 camera) {
    const Vector3 under = Flat(camera) + Vector3{0, sight.feet.y, 0};
    const float across = Flat(camera - sight.feet).magnitude();
    const bool seen = AutoPlaySight::Clear(sight.eye, camera);
    if (!seen || across > kCameraRange || across < kCameraNotUnder) {
        // Stand off a few units from the wall below it, on the side the bot comes from.
        Vector3 away = Flat(sight.feet - under);
        away = away.sqrMagnitude() > 0.01f ? away.normalized() : Vector3::back();
        const Vector3 spot = under + away * (kCameraNotUnder + 3);
        if (WalkTo(sight, spot, 0.5f)) return;
    }
    hand_.Stick(engine::Vector2::zero());
    const float yaw = YawTowards(sight.muzzle, camera);
    const float pitch = PitchTowards(sight.muzzle, camera);
    Turn(sight, yaw, pitch);
    const bool aimed = std::abs(TurnBetween(sight.yaw, yaw)) < kCameraAimed && std::abs(pitch - sight.pitch) < kCameraAimed;
    if (aimed && now_ - lastShot_ >= kShotEvery) PressFire();
}
