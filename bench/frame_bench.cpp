// The cost of one headless frame spent walking components whose hooks do nothing: the engine's
// own overhead per component, before any game code runs.
#include <benchmark/benchmark.h>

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

// Overrides nothing: the loop still calls the base hooks.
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

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
