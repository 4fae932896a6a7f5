// The cost of one headless frame spent walking components whose hooks do nothing: the engine's
// own overhead per component, before any game code runs.
//   BM_FrameBesideInactive: 100 active components alone, and beside 100,000 that are on inactive
//     objects or disabled, timed in one run; "ratio" is the second over the first (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include "PairTiming.h"
#include "platform/core/Engine.h"

namespace engine::bench {
namespace {

class EmptyHooks : public Component {
    ENGINE_TYPE(EmptyHooks, Component)
protected:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};
ENGINE_DEFINE_TYPE(EmptyHooks, "Bench.EmptyHooks") {}

// Overrides nothing: the walks do not list it at all, so only the frame's fixed cost is left.
class NoHooks : public Component {
    ENGINE_TYPE(NoHooks, Component)
};
ENGINE_DEFINE_TYPE(NoHooks, "Bench.NoHooks") {}

// Reported as time per component (the "per_component" counter) and components per second.
void SetPerComponentCounters(benchmark::State& state, int componentCount) {
    state.SetItemsProcessed(state.iterations() * componentCount);
    state.counters["per_component"] =
        benchmark::Counter(componentCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <class T>
void BM_Frame(benchmark::State& state) {
    const int componentCount = int(state.range(0));
    Engine engine;
    for (int i = 0; i < componentCount; ++i) engine.CreateObject("Object" + std::to_string(i)).AddComponent<T>();
    engine.Step();  // first-frame hooks out of the way
    for (auto _ : state) engine.Step();
    SetPerComponentCounters(state, componentCount);
}
BENCHMARK(BM_Frame<EmptyHooks>)->Arg(100)->Arg(10000);
BENCHMARK(BM_Frame<NoHooks>)->Arg(10000);

// Several components per object, as most scene objects have.
void BM_FrameFourPerObject(benchmark::State& state) {
    const int componentCount = int(state.range(0));
    Engine engine;
    for (int i = 0; i < componentCount / 4; ++i) {
        GameObject& object = engine.CreateObject("Object" + std::to_string(i));
        for (int k = 0; k < 4; ++k) object.AddComponent<EmptyHooks>();
    }
    engine.Step();
    for (auto _ : state) engine.Step();
    SetPerComponentCounters(state, componentCount);
}
BENCHMARK(BM_FrameFourPerObject)->Arg(10000);

// `active` working components, then `idle` more that the frame should not have to visit: half
// on deactivated objects, half disabled on active ones.
void BuildActiveBesideIdle(Engine& engine, int active, int idle) {
    for (int i = 0; i < active; ++i) engine.CreateObject("Active" + std::to_string(i)).AddComponent<EmptyHooks>();
    GameObject& shelf = engine.CreateObject("Shelf");
    for (int i = 0; i < idle / 2; ++i) engine.CreateObject("Stored", &shelf.transform()).AddComponent<EmptyHooks>();
    for (int i = 0; i < idle - idle / 2; ++i) {
        engine.CreateObject("Off" + std::to_string(i)).AddComponent<EmptyHooks>().SetEnabled(false);
    }
    engine.Step();
    shelf.SetActive(false);
    engine.Step();
}

void BM_FrameBesideInactive(benchmark::State& state) {
    constexpr int kActive = 100, kFramesPerRound = 20;
    Engine alone;
    BuildActiveBesideIdle(alone, kActive, 0);
    Engine crowded;
    BuildActiveBesideIdle(crowded, kActive, int(state.range(0)));
    double aloneSeconds = 0, crowdedSeconds = 0;
    for (auto _ : state) {
        aloneSeconds += Seconds([&] {
            for (int i = 0; i < kFramesPerRound; ++i) alone.Step();
        });
        crowdedSeconds += Seconds([&] {
            for (int i = 0; i < kFramesPerRound; ++i) crowded.Step();
        });
    }
    ReportPair(state, "alone", aloneSeconds / kFramesPerRound, "beside_idle", crowdedSeconds / kFramesPerRound);
}
BENCHMARK(BM_FrameBesideInactive)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
