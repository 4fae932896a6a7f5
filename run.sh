#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the executable.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target stillshot
if [[ $# -eq 0 ]]; then
  set -- run-scene
fi
exec ./build/app/stillshot "$@"
