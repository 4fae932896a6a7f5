#pragma once
// Two setups timed side by side in the same iterations, so their ratio comes from one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace engine::bench {

template <class Work>
double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sets "<name>_us" for each side (per iteration) and "ratio" = measured / baseline.
inline void ReportPair(benchmark::State& state, const std::string& baselineName, double baselineSeconds,
                       const std::string& measuredName, double measuredSeconds) {
    const double runs = double(state.iterations());
    state.counters[baselineName + "_us"] = baselineSeconds / runs * 1e6;
    state.counters[measuredName + "_us"] = measuredSeconds / runs * 1e6;
    state.counters["ratio"] = measuredSeconds / baselineSeconds;
}

}  // namespace engine::bench
