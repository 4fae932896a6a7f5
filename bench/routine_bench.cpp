// Timed routines and scheduled calls at the numbers a busy level reaches.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace engine::bench {
namespace {

class Owner : public Component {
    ENGINE_TYPE(Owner, Component)
public:
    int ticks = 0;
    void Tick() { ++ticks; }
};
// Two names for one operation: names past the short-string limit cost a heap copy wherever
// the call path copies them.
ENGINE_DEFINE_TYPE(Owner, "Bench.Owner") {
    type.Operation("Tick", &Owner::Tick).Operation("RefreshNearestTarget", &Owner::Tick);
}

constexpr int kRoutineCount = 10000;

std::vector<Owner*> MakeOwners(Engine& engine, int count) {
    std::vector<Owner*> owners;
    for (int i = 0; i < count; ++i) {
        owners.push_back(&engine.CreateObject("Owner" + std::to_string(i)).AddComponent<Owner>());
    }
    engine.Step();
    return owners;
}

void SetPerItemCounters(benchmark::State& state, int itemCount, const char* name) {
    state.SetItemsProcessed(state.iterations() * itemCount);
    state.counters[name] =
        benchmark::Counter(itemCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

Routine WaitOneFrame() { co_await NextFrame{}; }

// Each iteration starts 10,000 routines, spread over `range(0)` owners, and runs the frame in
// which every one of them resumes and finishes.
void BM_RoutinesStartResumeFinish(benchmark::State& state) {
    Engine engine;
    std::vector<Owner*> owners = MakeOwners(engine, int(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < kRoutineCount; ++i) owners[size_t(i) % owners.size()]->StartCoroutine(WaitOneFrame());
        engine.Step();
    }
    if (engine.routines().runningCount() != 0) state.SkipWithError("routines were left running");
    SetPerItemCounters(state, kRoutineCount, "per_routine");
}
BENCHMARK(BM_RoutinesStartResumeFinish)->Arg(kRoutineCount)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);

Routine EveryFrame() {
    for (;;) co_await NextFrame{};
}

Routine EverySecond() {
    for (;;) co_await WaitForSeconds{1};
}

// 10,000 long-lived routines on 100 owners, so the frame's walk over owners stays small next
// to the routines; each iteration is one frame.
void SteadyRoutines(benchmark::State& state, Routine (*make)()) {
    Engine engine;
    std::vector<Owner*> owners = MakeOwners(engine, 100);
    for (int i = 0; i < kRoutineCount; ++i) owners[size_t(i) % owners.size()]->StartCoroutine(make());
    for (auto _ : state) engine.Step();
    SetPerItemCounters(state, kRoutineCount, "per_routine");
}
void BM_RoutinesResumedEveryFrame(benchmark::State& state) { SteadyRoutines(state, &EveryFrame); }
void BM_RoutinesWaitingSeconds(benchmark::State& state) { SteadyRoutines(state, &EverySecond); }
BENCHMARK(BM_RoutinesResumedEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesWaitingSeconds)->Unit(benchmark::kMicrosecond);

constexpr int kScheduledCallCount = 1000;

// 1,000 owners with a call repeating once a frame; each iteration is one frame.
void ScheduledCallsEveryFrame(benchmark::State& state, const std::string& operation) {
    Engine engine;
    std::vector<Owner*> owners = MakeOwners(engine, kScheduledCallCount);
    const float frameSeconds = float(Clock::kHeadlessFrameSeconds);
    for (Owner* owner : owners) owner->InvokeRepeating(operation, 0, frameSeconds);
    engine.Step();
    int ticksBefore = 0;
    for (Owner* owner : owners) ticksBefore += owner->ticks;
    for (auto _ : state) engine.Step();
    int ticks = -ticksBefore;
    for (Owner* owner : owners) ticks += owner->ticks;
    state.counters["calls_per_frame"] = double(ticks) / double(state.iterations());
    SetPerItemCounters(state, kScheduledCallCount, "per_call");
}
void BM_ScheduledCalls_ShortName(benchmark::State& state) { ScheduledCallsEveryFrame(state, "Tick"); }
void BM_ScheduledCalls_LongName(benchmark::State& state) { ScheduledCallsEveryFrame(state, "RefreshNearestTarget"); }
BENCHMARK(BM_ScheduledCalls_ShortName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScheduledCalls_LongName)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
