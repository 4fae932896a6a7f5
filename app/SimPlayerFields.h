#pragma once
#include <optional>

#include "SimFrame.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
}
class PlayerGun;

// What the trace shows of the fight: the active rig's weapon, the bullets in flight, the enemies
// left in the played level, its hostages and whether the player has been killed.
struct SimPlayerFields {
    // The rig's active weapon; none without a rig.
    static std::optional<SimWeapon> weapon(const engine::Engine& engine);
    static int bullets(const engine::Engine& engine);
    static int enemies(const engine::Engine& engine);
    // The played level's hostages still held and those already released.
    static SimHostages hostages(const engine::Engine& engine);
    // The first-person rig, or the auto-aim rig last seen, has been killed.
    bool dead(const engine::Engine& engine);

private:
    // A killed auto-aim rig hides itself from lookups: the trace keeps the one it last saw.
    engine::Ref<PlayerGun> autoAimRig_;
};
