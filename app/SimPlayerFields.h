#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"

namespace engine {
class Engine;
}
class PlayerGun;

// What the trace shows of the fight: the active rig's weapon, the bullets in flight, the enemies
// left in the played level, its hostages and whether the player has been killed.
struct SimPlayerFields {
    // {"gun", "ammo", "magazine", "reloading"} of the rig's active weapon; null without a rig, and
    // gun, ammo and magazine null while the rig holds no weapon.
    static nlohmann::json weapon(const engine::Engine& engine);
    static int bullets(const engine::Engine& engine);
    static int enemies(const engine::Engine& engine);
    // {"waiting", "freed"}: the played level's hostages still held and those already released.
    static nlohmann::json hostages(const engine::Engine& engine);
    // {"dead"}: the first-person rig, or the auto-aim rig last seen, has been killed.
    nlohmann::json player(const engine::Engine& engine);

private:
    // A killed auto-aim rig hides itself from lookups: the trace keeps the one it last saw.
    engine::Ref<PlayerGun> autoAimRig_;
};
