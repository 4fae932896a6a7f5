#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {
class Engine;
}

// What the bot sees of the level on a frame, as a player sees it on the screen: where it stands
// and looks, the enemies, the cameras left to break, the objective, a caged hostage and the exit.
struct AutoPlaySight {
    enum class Rig { None, FirstPerson, AutoAim };
    struct Enemy {
        uint64_t id = 0;  // the same enemy keeps it from frame to frame
        engine::Vector3 feet;
        engine::Vector3 centre;  // where shots aim
        bool boss = false;
    };

    Rig rig = Rig::None;
    bool started = false;  // the level is in play: past the menu, not yet won or lost
    bool won = false;
    bool lost = false;
    bool objectiveDone = false;
    float timeScale = 1;
    double gameTime = 0;  // game seconds since the engine started
    engine::Vector3 feet;
    engine::Vector3 eye;
    engine::Vector3 muzzle;  // where the player's bullets leave
    float yaw = 0;    // degrees, 0 facing +z and 90 facing +x: the view, or the auto-aim body
    float pitch = 0;  // degrees, positive looking down (first person only)
    float bodyYaw = 0;  // the body, which the stick moves and the gun's scanner faces with
    std::vector<Enemy> enemies;  // in the order they came into the level
    std::vector<engine::Vector3> cameras;
    std::optional<engine::Vector3> objective;  // the marker to reach: item, computer, key or locker
    std::optional<engine::Vector3> cage;       // a caged hostage not yet let out
    std::optional<engine::Vector3> door;

    // Nothing but walls between the two points.
    static bool Clear(engine::Vector3 from, engine::Vector3 to);
};

AutoPlaySight LookAtScene(const engine::Engine& engine);

// Degrees from +z toward +x of the horizontal direction from `from` to `to`.
float YawTowards(engine::Vector3 from, engine::Vector3 to);
// Degrees below the horizontal of the direction from `from` to `to`.
float PitchTowards(engine::Vector3 from, engine::Vector3 to);
// The shortest turn from `from` to `to`, in degrees, -180..180.
float TurnBetween(float from, float to);
