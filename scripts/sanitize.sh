#!/usr/bin/env bash
# Builds the whole project and its tests with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (any undefined behaviour stops the program), then runs the suite and a few simulator sessions of
# the shipped scene. The same build holds the fuzzers that scripts/fuzz.sh runs.
#
#   scripts/sanitize.sh            build into build-sanitize/, test, simulate
#   SANITIZE_JOBS=N scripts/sanitize.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

build=build-sanitize
jobs=${SANITIZE_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

# Optimised, so the suite runs at a useful speed under the sanitizers.
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTILLSHOT_SANITIZE=ON -DSTILLSHOT_FUZZ=ON -DSTILLSHOT_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$build" --output-on-failure -j"$jobs"

# Whole sessions of the shipped scene: a win, a loss and a reload, then a second run on the same file.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/win.json" <<'JSON'
{"steps": [
  {"at": 0.2, "call": "GameHandler.Started"},
  {"at": 1.0, "joystick": [0, 1]}, {"at": 1.5, "joystick": [0, 0]},
  {"at": 2.0, "touchpad": [0.4, -0.2]}, {"at": 2.3, "touchpad": [0, 0]},
  {"at": 2.5, "key": "R"},
  {"at": 3.0, "teleport": "Level/Level 00/Item"}, {"at": 3.5, "call": "GameHandler.TaskCollect"},
  {"at": 4.0, "teleport": "Level/Level 00/Door"}, {"at": 9.0, "call": "GameHandler.Action"}
]}
JSON
cat >"$work/loss.json" <<'JSON'
{"steps": [
  {"at": 0.2, "call": "GameHandler.Started"}, {"at": 1.0, "call": "GameHandler.PlayerDeath"},
  {"at": 6.0, "call": "GameHandler.Action"}, {"at": 6.5, "call": "GameHandler.GetInformation"}
]}
JSON
for run in "1 win" "2 loss" "3 win" "4 loss"; do
  set -- $run
  echo "sanitize: sim --seed $1 --script $2.json"
  "$build/app/stillshot" sim --seed "$1" --script "$work/$2.json" --seconds 12 --prefs "$work/prefs.db" >/dev/null
done
echo "sanitize: suite and simulator sessions clean"
