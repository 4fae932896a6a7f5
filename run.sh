#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it in a window. Extra arguments go to the
# executable (./run.sh --help). Without a display it says so and runs the headless summary.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target stillshot
if [[ $# -gt 0 ]]; then
  exec ./build/app/stillshot "$@"
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: no display to open a window on (DISPLAY is not set); running the headless summary instead"
  exec ./build/app/stillshot run-scene
fi
exec ./build/app/stillshot play
