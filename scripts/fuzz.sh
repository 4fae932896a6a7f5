#!/usr/bin/env bash
# Runs every libFuzzer harness in fuzz/ for SECONDS each (default 60): first over its committed
# seed corpus and regression inputs, then on new inputs. Needs the build of scripts/sanitize.sh
# (it builds it when missing). A crash stops the script and leaves the input in fuzz/findings/.
#
#   scripts/fuzz.sh          a minute each
#   scripts/fuzz.sh 3600     an hour each
#   STILLSHOT_FUZZ_SEED=N    repeat a run's sequence of inputs (0, the default, picks one at random)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-sanitize
harnesses=(scene_fuzzer script_fuzzer prefs_fuzzer resource_fuzzer level_fuzzer)

if [[ ! -x "$build/fuzz/scene_fuzzer" ]]; then
  ./scripts/install-deps.sh
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTILLSHOT_SANITIZE=ON -DSTILLSHOT_FUZZ=ON -DSTILLSHOT_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target "${harnesses[@]}"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p fuzz/findings
for harness in "${harnesses[@]}"; do
  name=${harness%_fuzzer}
  # New inputs go to a scratch corpus, so the committed one stays as it is.
  scratch=$(mktemp -d)
  dictionary=()
  if [[ -f "fuzz/$name.dict" ]]; then dictionary=(-dict="fuzz/$name.dict"); fi
  echo "fuzz: $harness for ${seconds}s"
  "$build/fuzz/$harness" "$scratch" "fuzz/corpus/$name" "fuzz/regressions/$name" "${dictionary[@]}" \
    -max_total_time="$seconds" -seed="${STILLSHOT_FUZZ_SEED:-0}" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="fuzz/findings/$name-" -print_final_stats=1 2>"$scratch.log" ||
    { tail -n 60 "$scratch.log"; echo "fuzz: $harness found a problem; the input is in fuzz/findings/" >&2; exit 1; }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$scratch.log" | sed "s/^/  /"
  rm -rf "$scratch" "$scratch.log"
done
echo "fuzz: no harness found a problem"
