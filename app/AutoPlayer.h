#pragma once
#include <cstdint>
#include <optional>

#include "AutoPlayHand.h"
#include "AutoPlayPanels.h"
#include "AutoPlaySight.h"

namespace engine {
class Engine;
}

// A bot that plays the game with a player's input alone: the joystick, the look pad, the fire
// control and the panels' buttons, all through the engine's input layer. It looks at the scene
// as a player looks at the screen (where the enemies, the objective and the door are, the nav
// mesh to find its way) and never calls into the game or moves anything itself.
//
// It clears a level the way a person would: it walks toward the nearest enemy, and once one is in
// sight it lets go of the stick so the world slows, turns the view onto it and fires until it
// falls. With the enemies down it breaks the cameras, reaches the
// objective and presses its panel's button, lets a caged hostage out, and walks out of the exit
// door. Everything it does follows from what it sees and from its own frame count, so the same
// seed and scene give the same run.
//
// Sources by concern: AutoPlayer.cpp (the choice of what to do), AutoPlayerMove.cpp (walking and
// turning the view) and AutoPlayerFight.cpp (shooting enemies and cameras).
class AutoPlayer {
public:
    // `goOn`: presses the level end's button to play the next level (or the lost one again).
    AutoPlayer(engine::Engine& engine, bool goOn);

    // Looks at the scene and sets the fingers for the coming frame; called before every frame.
    void Act();

private:
    void Play(const AutoPlaySight& sight);
    void Rest();
    void ForgetTheLevel();

    // Moving (AutoPlayerMove.cpp).
    // Walks the nav mesh toward `goal`; false once within `near` of it.
    bool WalkTo(const AutoPlaySight& sight, engine::Vector3 goal, float near);
    // Pushes the stick toward the horizontal `direction` (length 0..1) while turning the view or
    // the body toward `faceYaw`.
    void Move(const AutoPlaySight& sight, engine::Vector3 direction, float faceYaw);
    // Drags the look pad toward the given view; the stick is left as it is.
    void Turn(const AutoPlaySight& sight, float yaw, float pitch);
    void WatchForStuck(const AutoPlaySight& sight);

    // Fighting (AutoPlayerFight.cpp).
    const AutoPlaySight::Enemy* EnemyInSight(const AutoPlaySight& sight) const;
    void Fight(const AutoPlaySight& sight, const AutoPlaySight::Enemy& enemy);
    // Where to look so that the gun's scanner, which aims at the first enemy it lists, has
    // `enemy` first: away from the enemies listed before it, where that still keeps it in view.
    float AimYaw(const AutoPlaySight& sight, const AutoPlaySight::Enemy& enemy) const;
    bool InSight(const AutoPlaySight& sight, const AutoPlaySight::Enemy& enemy) const;
    void FightAutoAim(const AutoPlaySight& sight, const AutoPlaySight::Enemy& enemy);
    void BreakCamera(const AutoPlaySight& sight, engine::Vector3 camera);
    void PressFire();

    engine::Engine& engine_;
    AutoPlayHand hand_;
    AutoPlayPanels panels_;
    uint64_t frame_ = 0;
    double now_ = 0;  // real seconds the bot has played
    uint64_t loads_ = 0;

    // What the bot keeps in mind within a level.
    double lastShot_ = -10;
    uint64_t target_ = 0;            // the enemy the bot is after
    double aimedSince_ = -10;        // real seconds since the view has been on its mark
    double shotLands_ = -10;         // game seconds at which the last bullet reaches a standing enemy
    engine::Vector3 shotAt_;
    int dodgeSide_ = 1;  // which way the bot steps off what holds it
    float pendingYaw_ = 0;    // degrees dragged that the view has not turned yet
    float pendingPitch_ = 0;
    engine::Vector3 stuckFrom_;
    double stuckSince_ = 0;
    double unstickUntil_ = -10;
};
