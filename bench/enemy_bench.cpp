// The cost of a frame of a fight: N enemy soldiers chasing the player in one level, each scanning
// for the player, following a path, moving through its mover and firing. Reported per enemy
// (items are enemy-frames), so linear growth shows as a flat rate of items.
//   BM_FightFrame/N: all N close in on the player; the more there are, the denser the crowd round
//     it, and each mover in a dense crowd touches more neighbours. The few reach their distance and
//     stand (a standing mover is cheap); the many keep pushing through the crowd.
//   BM_FightFrameChasing/N: the same, the player walking a circle faster than they run: every enemy
//     is on the move at every N, so every N does the same work per enemy.
//   BM_FightFrameFromPlace/N: all N fire from where they stand, on rings that fill up as N grows.
//   BM_FightFrameInGroups/N: N in groups of ten, each group round a target of its own: the same
//     crowd at every N, so the rate of items shows what the count alone costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ai/AIArea.h"
#include "ai/AIController.h"
#include "ai/AIInput.h"
#include "level/GameHandler.h"
#include "platform/character/CharacterMover.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "weapons/BulletHandler.h"
#include "weapons/WeaponHandler.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kPlayerLayer = 10;
constexpr int kEnemyLayer = 8;

engine::GameObject& BulletTemplate(engine::Engine& e) {
    GameObject& bullet = e.CreateTemplateObject("Enemy bullet");
    bullet.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
    auto& body = bullet.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    bullet.AddComponent<BulletHandler>();
    return bullet;
}

// Everything round one target: a 60 x 60 floor, and `enemies` soldiers on rings 16 to 26 units
// out, each with eyes, an agent, a mover, a muzzle and a bullet to fire.
void BuildGroup(engine::Engine& e, GameObject& level, GameObject& bullet, Vector3 middle, int enemies,
                float attackDistance, int firstNumber) {
    GameObject& floor = e.CreateObject("Floor", &level.transform());
    floor.transform().SetPosition(middle + Vector3{0, -0.1f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({60, 0.2f, 60});
    for (int k = 0; k < enemies; ++k) {
        const float angle = 6.2831853f * float(k) / float(enemies);
        const float radius = 16 + 10 * float(k % 3) / 2;
        GameObject& body = e.CreateObject("Enemy " + std::to_string(firstNumber + k));
        body.SetLayer(kEnemyLayer);
        body.transform().SetPosition(middle + Vector3{radius * std::sin(angle), 0, radius * std::cos(angle)});
        body.transform().LookAt(middle);
        auto& controller = body.AddComponent<engine::CharacterController>();
        controller.SetCenter({0, 1, 0});
        body.AddComponent<engine::NavMeshAgent>().speed = 2.5f;
        body.AddComponent<AIInput>();
        body.AddComponent<engine::CharacterMover>();
        GameObject& eyes = e.CreateObject("Eyes", &body.transform());
        eyes.transform().SetLocalPosition({0, 1.6f, 0});
        auto& area = eyes.AddComponent<AIArea>();
        area.viewRadius = 40;
        area.viewAngle = 100;
        area.targetMask = engine::LayerMask(1u << kPlayerLayer);
        auto& soldier = body.AddComponent<AIController>();
        soldier.Area = &area;
        soldier.AttackDistance = attackDistance;
        soldier.BulletOptions = {&bullet, &bullet};
        GameObject& muzzle = e.CreateObject("Muzzle", &body.transform());
        muzzle.transform().SetLocalPosition({0.25f, 1.4f, 0.7f});
        soldier.SpawnBullets = &muzzle.transform();
    }
}

// A capsule on the player's layer; with a (switched-off) rig on it, enemies see it and fire at it.
GameObject& Target(engine::Engine& e, const char* name, Vector3 at) {
    GameObject& target = e.CreateObject(name);
    target.SetLayer(kPlayerLayer);
    target.transform().SetPosition(at);
    auto& capsule = target.AddComponent<engine::CapsuleCollider>();
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0, 0.9f, 0});
    return target;
}

// The player stands in the middle of the floor; a rig without a ragdoll shrugs bullets off, so
// the fight goes on for as long as the benchmark runs.
void BuildFight(engine::Engine& e, int enemies, float attackDistance) {
    GameHandler& hub = e.CreateObject("Game").AddComponent<GameHandler>();
    GameObject& level = e.CreateObject("Level");
    Target(e, "Player", {0, 0, 0}).AddComponent<WeaponHandler>().SetEnabled(false);
    BuildGroup(e, level, BulletTemplate(e), {0, 0, 0}, enemies, attackDistance, 0);
    hub.StartGame = true;
}

// The same fight ten enemies at a time, each group round a rig of its own (the player, or a
// stand-in made the same way: enemies' eyes look for a rig), 100 units apart, beyond the eyes of
// every other group. Every group and the crowd round each rig stay the same while the count
// grows, so this shows what the count alone costs.
void BuildGroups(engine::Engine& e, int enemies, float attackDistance) {
    constexpr int kPerGroup = 10;
    constexpr float kApart = 100;
    GameHandler& hub = e.CreateObject("Game").AddComponent<GameHandler>();
    GameObject& level = e.CreateObject("Level");
    GameObject& bullet = BulletTemplate(e);
    const int groups = std::max(1, enemies / kPerGroup);
    const int columns = int(std::ceil(std::sqrt(float(groups))));
    for (int g = 0; g < groups; ++g) {
        const Vector3 middle{kApart * float(g % columns), 0, kApart * float(g / columns)};
        Target(e, g == 0 ? "Player" : "Stand-in", middle).AddComponent<WeaponHandler>().SetEnabled(false);
        BuildGroup(e, level, bullet, middle, kPerGroup, attackDistance, g * kPerGroup);
    }
    hub.StartGame = true;
}

using Build = void (*)(engine::Engine&, int, float);

// Every size is timed over the same stretch of the fight (10 s of play after the first 3 s), not
// over as many frames as its speed allows: a fight changes as it goes on (enemies fall to their
// neighbours' bullets), and a count timed over a later stretch would be a different fight.
constexpr int kFrames = 300;

// The player walks round the middle of the floor on a circle this wide, a little faster than an
// enemy runs, so that the chase never ends.
constexpr float kCircleRadius = 12;
constexpr float kWalkingSpeed = 3;

void RunFight(benchmark::State& state, float attackDistance, Build build = BuildFight, bool circling = false) {
    const int enemies = int(state.range(0));
    auto store = engine::PreferenceStore::InMemory();
    engine::Engine engine;
    engine.SetPreferenceStore(store.get());
    engine.LoadScene([&](engine::Engine& e) { build(e, enemies, attackDistance); });
    GameObject& player = *engine.FindObjectByName("Player");
    auto step = [&] {
        if (circling) {
            const float angle = kWalkingSpeed / kCircleRadius * engine.clock().time();
            player.transform().SetPosition({kCircleRadius * std::sin(angle), 0, kCircleRadius * std::cos(angle)});
        }
        engine.Step();
    };
    for (int i = 0; i < 90; ++i) step();  // every enemy has seen the player and is on its way or firing
    for (auto _ : state) step();
    state.SetItemsProcessed(int64_t(state.iterations()) * enemies);
    state.counters["enemies"] = float(enemies);
}
// They close in to 8 units: at 200 the ring round the player is packed shoulder to shoulder.
void BM_FightFrame(benchmark::State& state) { RunFight(state, 8); }
BENCHMARK(BM_FightFrame)->Arg(10)->Arg(50)->Arg(200)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The same enemies firing from where they first stood: the AI's own share, without the crowd.
void BM_FightFrameFromPlace(benchmark::State& state) { RunFight(state, 40); }
BENCHMARK(BM_FightFrameFromPlace)->Arg(10)->Arg(50)->Arg(200)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// Closing in to 8 units on a player walking a circle faster than they run: every enemy chases at
// every count, where above the few reach the player and stand while the many are still pushing
// through the crowd.
void BM_FightFrameChasing(benchmark::State& state) { RunFight(state, 8, BuildFight, true); }
BENCHMARK(BM_FightFrameChasing)->Arg(10)->Arg(50)->Arg(200)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// Closing in to 8 units as above, in groups of ten round targets of their own.
void BM_FightFrameInGroups(benchmark::State& state) { RunFight(state, 8, BuildGroups); }
BENCHMARK(BM_FightFrameInGroups)->Arg(10)->Arg(50)->Arg(200)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
