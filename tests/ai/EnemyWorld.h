#pragma once
// A small fighting level built in code: the hub, a floor the nav mesh is baked from, the player
// standing at the origin facing +z, the level's patrol points and, on demand, enemy soldiers
// with their scanner, agent and input, and hostages. The rig's own per-frame rule is switched
// off so that tests choose the time scale.
#include <memory>
#include <string>

#include "ai/AIArea.h"
#include "ai/AIController.h"
#include "ai/AIInput.h"
#include "ai/Hostage.h"
#include "ai/HostageInput.h"
#include "ai/PatrolPoints.h"
#include "level/GameHandler.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "weapons/WeaponHandler.h"

namespace ai_testing {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr int kPlayerLayer = 8;
constexpr int kWallLayer = 9;

class EnemyWorld {
public:
    EnemyWorld() {
        engine.SetPreferenceStore(store.get());
        engine.LoadScene([&](engine::Engine& e) {
            hub = &e.CreateObject("Game").AddComponent<GameHandler>();
            level = &e.CreateObject("Level");
            GameObject& floor = e.CreateObject("Floor", &level->transform());
            floor.transform().SetPosition({0, -0.1f, 0});
            floor.AddComponent<engine::BoxCollider>().SetSize({60, 0.2f, 60});
            player = &e.CreateObject("Player");
            player->SetLayer(kPlayerLayer);
            auto& capsule = player->AddComponent<engine::CapsuleCollider>();
            capsule.SetHeight(1.8f);
            capsule.SetCenter({0, 0.9f, 0});
            rig = &player->AddComponent<WeaponHandler>();
            rig->SetEnabled(false);
            patrol = &e.CreateObject("Patrol").AddComponent<PatrolPoints>();
        });
    }

    // A patrol point; points must be added before the enemies' first frame.
    Transform& Point(Vector3 position) {
        GameObject& point = engine.CreateObject("Point " + std::to_string(patrol->PatrolPoint.size()));
        point.transform().SetPosition(position);
        patrol->PatrolPoint.emplace_back(&point.transform());
        return point.transform();
    }

    // An enemy facing -z (toward the player when ahead of it), seeing 20 units in a 90-degree
    // cone, firing from 5 units, with a ragdoll and two bullet templates.
    AIController& Enemy(const std::string& name, Vector3 position) {
        GameObject& body = engine.CreateObject(name);
        body.transform().SetPosition(position);
        body.transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
        body.AddComponent<engine::NavMeshAgent>();
        body.AddComponent<AIInput>();
        auto& eyes = body.AddComponent<AIArea>();
        eyes.viewRadius = 20;
        eyes.viewAngle = 90;
        eyes.targetMask = engine::LayerMask(1u << kPlayerLayer);
        eyes.obstacleMask = engine::LayerMask(1u << kWallLayer);
        auto& soldier = body.AddComponent<AIController>();
        soldier.Area = &eyes;
        soldier.AttackDistance = 5;
        soldier.Ragdoll = &engine.CreateTemplateObject(name + " Ragdoll").transform();
        for (const char* kind : {"Heavy bullet", "Light bullet"}) {
            GameObject& bullet = engine.CreateTemplateObject(kind);
            bullet.AddComponent<engine::Rigidbody>().SetUseGravity(false);
            soldier.BulletOptions.emplace_back(&bullet);
        }
        GameObject& muzzle = engine.CreateObject("Muzzle", &body.transform());
        muzzle.transform().SetLocalPosition({0, 1.4f, 0.6f});
        soldier.SpawnBullets = &muzzle.transform();
        GameObject& flash = engine.CreateObject("Flash", &body.transform());
        flash.SetActive(false);
        soldier.MuzzleFire = &flash;
        return soldier;
    }

    // An animator whose controller has the given bool parameters.
    engine::Animator& AnimatorWith(GameObject& object, std::initializer_list<const char*> bools) {
        nlohmann::json parameters = nlohmann::json::array();
        for (const char* name : bools) parameters.push_back({{"name", name}, {"type", "bool"}});
        controllers.push_back(engine::AnimatorController::FromJson(
            {{"parameters", parameters}, {"layers", {{{"name", "Base"}, {"states", {{{"name", "Idle"}}}}}}}}, "test"));
        auto& animator = object.AddComponent<engine::Animator>();
        animator.SetController(controllers.back().get());
        return animator;
    }

    void Start() { hub->StartGame = true; }
    void Frames(int count) { engine.RunFrames(count); }
    void RealSeconds(double seconds) {
        const double end = engine.clock().unscaledTimeExact() + seconds - 1e-6;
        while (engine.clock().unscaledTimeExact() < end) engine.Step();
    }

    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    std::vector<std::unique_ptr<engine::AnimatorController>> controllers;
    engine::Engine engine;
    GameHandler* hub = nullptr;
    GameObject* level = nullptr;
    GameObject* player = nullptr;
    WeaponHandler* rig = nullptr;
    PatrolPoints* patrol = nullptr;
};

}  // namespace ai_testing
