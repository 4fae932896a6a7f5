// The cost of one frame's fixed steps with 500 bullets in flight at 60 units a second through a
// walled hall with pillars, swept by continuous collision, at full speed and in slow motion; and
// the cost of one whole frame of the shipped scene's busiest level for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "level/GameHandler.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneFile.h"
#include "weapons/BulletHandler.h"
#include "weapons/SlowMotion.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kBullets = 500;

class Hall {
public:
    explicit Hall(float timeScale) : engine(11) {
        Box({0, -0.5f, 0}, {60, 1, 60});
        for (const float side : {-30.f, 30.f}) {
            Box({side, 2, 0}, {1, 4, 60});
            Box({0, 2, side}, {60, 4, 1});
        }
        for (int i = 0; i < 36; ++i) Box({-25.f + 10.f * float(i % 6), 2, -25.f + 10.f * float(i / 6)}, {1, 4, 1});
        bullet = &engine.CreateTemplateObject("Bullet");
        bullet->AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        auto& body = bullet->AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        bullet->AddComponent<BulletHandler>();
        SlowMotion::SetTimeScale(timeScale);
        Refill();
        engine.Step();
    }
    // Bullets that hit something are gone: new ones take their places.
    void Refill() {
        engine::Random& random = engine.random();
        for (size_t n = engine.FindObjectsOfType<BulletHandler>().size(); n < kBullets; ++n) {
            const Vector3 from{random.Range(-28.f, 28.f), random.Range(0.5f, 3.f), random.Range(-28.f, 28.f)};
            const Vector3 direction = Vector3{random.Range(-1.f, 1.f), 0, random.Range(-1.f, 1.f)}.normalized();
            GameObject& made = engine.Instantiate(*bullet, from, engine::Quaternion::LookRotation(direction));
            made.GetComponent<engine::Rigidbody>()->SetVelocity(direction * 60);
        }
    }

    engine::Engine engine;
    GameObject* bullet = nullptr;

private:
    void Box(Vector3 at, Vector3 size) {
        GameObject& box = engine.CreateObject("Block");
        box.transform().SetPosition(at);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
    }
};

void BM_BulletsFrame(benchmark::State& state) {
    const float timeScale = float(state.range(0)) / 100;
    Hall hall(timeScale);
    for (auto _ : state) {
        state.PauseTiming();
        hall.Refill();
        state.ResumeTiming();
        hall.engine.Step();
    }
    state.counters["bullets"] = kBullets;
}
// Time scale in hundredths: 100 is full speed, 5 slow motion.
BENCHMARK(BM_BulletsFrame)->Arg(100)->Arg(5)->Unit(benchmark::kMicrosecond);

// The busiest shipped level (five enemies), started, the player standing still.
void BM_ShippedBusiestLevelFrame(benchmark::State& state) {
    engine::Resources::SetRoot(std::filesystem::path(STILLSHOT_DATA_DIR) / "resources");
    auto store = engine::PreferenceStore::InMemory();
    engine::Engine engine(5);
    engine.SetPreferenceStore(store.get());
    engine::Prefs::SetInt("LevelCount", 4);
    engine::Prefs::SetInt("LastLevelStatus", 0);
    engine::Prefs::SetInt("LastPlayedLevel", 20);
    engine::LoadSceneFile(engine, std::filesystem::path(STILLSHOT_DATA_DIR) / "scenes" / "main.json");
    engine.Step();
    GameHandler::Instance->Started();
    GameHandler::Instance->MoveStart();
    engine.RunFrames(30);
    for (auto _ : state) engine.Step();
    state.counters["timeScale"] = engine.clock().timeScale();
}
BENCHMARK(BM_ShippedBusiestLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
