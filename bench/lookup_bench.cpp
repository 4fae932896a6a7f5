// Finding the first component of a type should cost the same in a small scene and a large one.
//   BM_FindFirstAfterInactive: the first active component of a type with none, and with 10,000
//     inactive ones made before it, timed in one run; "ratio" is the second over the first (goal:
//     at most 1.5).
#include <benchmark/benchmark.h>

#include "PairTiming.h"
#include "platform/core/Engine.h"

namespace engine::bench {
namespace {

class Target : public Component {
    ENGINE_TYPE(Target, Component)
};
ENGINE_DEFINE_TYPE(Target, "Bench.Target") {}

// The rest of the scene: a few unrelated kinds of behaviour, one or two per object.
class Mover : public Component {
    ENGINE_TYPE(Mover, Component)
};
ENGINE_DEFINE_TYPE(Mover, "Bench.Mover") {}

class Health : public Component {
    ENGINE_TYPE(Health, Component)
};
ENGINE_DEFINE_TYPE(Health, "Bench.Health") {}

class Label : public Component {
    ENGINE_TYPE(Label, Component)
};
ENGINE_DEFINE_TYPE(Label, "Bench.Label") {}

void AddFiller(Engine& engine, int index) {
    GameObject& object = engine.CreateObject("Prop" + std::to_string(index));
    switch (index % 3) {
        case 0:
            object.AddComponent<Mover>();
            break;
        case 1:
            object.AddComponent<Health>();
            break;
        default:
            object.AddComponent<Label>();
            break;
    }
    if (index % 4 == 0) object.AddComponent<Health>();
}

enum class Placement { First, Last };

// `objectCount` objects in all, one of which carries the sought component.
void BuildScene(Engine& engine, int objectCount, Placement placement) {
    if (placement == Placement::First) engine.CreateObject("Sought").AddComponent<Target>();
    for (int i = 1; i < objectCount; ++i) AddFiller(engine, i);
    if (placement == Placement::Last) engine.CreateObject("Sought").AddComponent<Target>();
    engine.Step();
}

void FindFirstOfType(benchmark::State& state, Placement placement) {
    Engine engine;
    BuildScene(engine, int(state.range(0)), placement);
    for (auto _ : state) {
        Target* found = engine.FindObjectOfType<Target>();
        benchmark::DoNotOptimize(found);
    }
    if (!engine.FindObjectOfType<Target>()) state.SkipWithError("the sought component was not found");
}

void BM_FindObjectOfType_CreatedFirst(benchmark::State& state) { FindFirstOfType(state, Placement::First); }
void BM_FindObjectOfType_CreatedLast(benchmark::State& state) { FindFirstOfType(state, Placement::Last); }
BENCHMARK(BM_FindObjectOfType_CreatedFirst)->Arg(10)->Arg(10000);
BENCHMARK(BM_FindObjectOfType_CreatedLast)->Arg(10)->Arg(10000);

// `inactive` components of the sought type on deactivated objects, then one on an active object.
void BuildAfterInactive(Engine& engine, int inactive) {
    GameObject& shelf = engine.CreateObject("Shelf");
    for (int i = 0; i < inactive; ++i) engine.CreateObject("Stored", &shelf.transform()).AddComponent<Target>();
    for (int i = 0; i < 100; ++i) AddFiller(engine, i);
    engine.CreateObject("Sought").AddComponent<Target>();
    engine.Step();
    shelf.SetActive(false);
    engine.Step();
}

void BM_FindFirstAfterInactive(benchmark::State& state) {
    constexpr int kLookupsPerRound = 1000;
    Engine none;
    BuildAfterInactive(none, 0);
    Engine crowded;
    BuildAfterInactive(crowded, int(state.range(0)));
    double noneSeconds = 0, crowdedSeconds = 0;
    for (auto _ : state) {
        noneSeconds += Seconds([&] {
            for (int i = 0; i < kLookupsPerRound; ++i) benchmark::DoNotOptimize(none.FindObjectOfType<Target>());
        });
        crowdedSeconds += Seconds([&] {
            for (int i = 0; i < kLookupsPerRound; ++i) benchmark::DoNotOptimize(crowded.FindObjectOfType<Target>());
        });
    }
    if (!crowded.FindObjectOfType<Target>() || crowded.FindObjectOfType<Target>()->name() != "Sought") {
        state.SkipWithError("the active component was not the one found");
    }
    ReportPair(state, "none_inactive", noneSeconds / kLookupsPerRound, "after_inactive",
               crowdedSeconds / kLookupsPerRound);
}
BENCHMARK(BM_FindFirstAfterInactive)->Arg(10000);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
