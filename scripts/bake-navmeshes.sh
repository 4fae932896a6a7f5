#!/usr/bin/env bash
# Bakes the nav meshes of every shipped level into data/navmeshes/ (run it after changing level
# files or the scene generators, and commit the result). Uses the stillshot binary of BUILD_DIR
# (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
stillshot="${BUILD_DIR:-build}/app/stillshot"
for scene in data/scenes/main.json data/scenes/autoaim.json; do
  "$stillshot" navmesh --write --scene "$scene"
done
