#pragma once
// Two setups timed side by side in the same iterations, so their ratio comes from one run.
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>

namespace engine::bench {

// The calling thread's processor time: other work on a shared machine does not count.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

template <class Work>
double Seconds(Work work) {
    const double start = ThreadSeconds();
    work();
    return ThreadSeconds() - start;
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
