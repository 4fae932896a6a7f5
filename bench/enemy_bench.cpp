// The cost of a frame of a fight: N enemy soldiers chasing the player in one level, each scanning
// for the player, following a path, moving through its mover and firing. Reported per enemy
// (items are enemy-frames), so linear growth shows as a flat rate of items.
#include <benchmark/benchmark.h>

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

// The player stands in the middle of a 60 x 60 floor; a rig without a ragdoll shrugs bullets off,
// so the fight goes on for as long as the benchmark runs.
void BuildFight(engine::Engine& e, int enemies, float attackDistance) {
    GameHandler& hub = e.CreateObject("Game").AddComponent<GameHandler>();
    GameObject& level = e.CreateObject("Level");
    GameObject& floor = e.CreateObject("Floor", &level.transform());
    floor.transform().SetPosition({0, -0.1f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({60, 0.2f, 60});
    GameObject& player = e.CreateObject("Player");
    player.SetLayer(kPlayerLayer);
    auto& capsule = player.AddComponent<engine::CapsuleCollider>();
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0, 0.9f, 0});
    player.AddComponent<WeaponHandler>().SetEnabled(false);
    GameObject& bullet = BulletTemplate(e);
    for (int k = 0; k < enemies; ++k) {
        const float angle = 6.2831853f * float(k) / float(enemies);
        const float radius = 16 + 10 * float(k % 3) / 2;
        GameObject& body = e.CreateObject("Enemy " + std::to_string(k));
        body.SetLayer(kEnemyLayer);
        body.transform().SetPosition({radius * std::sin(angle), 0, radius * std::cos(angle)});
        body.transform().LookAt({0, 0, 0});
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
    hub.StartGame = true;
}

void RunFight(benchmark::State& state, float attackDistance) {
    const int enemies = int(state.range(0));
    auto store = engine::PreferenceStore::InMemory();
    engine::Engine engine;
    engine.SetPreferenceStore(store.get());
    engine.LoadScene([&](engine::Engine& e) { BuildFight(e, enemies, attackDistance); });
    engine.RunFrames(90);  // every enemy has seen the player and is on its way or firing
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(int64_t(state.iterations()) * enemies);
    state.counters["enemies"] = float(enemies);
}
// They close in to 8 units: at 200 the ring round the player is packed shoulder to shoulder.
void BM_FightFrame(benchmark::State& state) { RunFight(state, 8); }
BENCHMARK(BM_FightFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same enemies firing from where they first stood: the AI's own share, without the crowd.
void BM_FightFrameFromPlace(benchmark::State& state) { RunFight(state, 40); }
BENCHMARK(BM_FightFrameFromPlace)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
