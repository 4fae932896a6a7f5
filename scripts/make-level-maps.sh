#!/bin/sh
# Draws every level of the shipped scene from above into docs/levels/level-NN.png with
# `stillshot map`. Run it after changing a level file and commit the pictures with it.
#
#     scripts/make-level-maps.sh [BUILD_DIR]      (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
stillshot="$build/app/stillshot"
if [ ! -x "$stillshot" ]; then
    echo "make-level-maps: no $stillshot; build first (cmake --build $build)" >&2
    exit 1
fi
mkdir -p "$root/docs/levels"
count=$(find "$root/data/levels/main" -name 'level-*.level' | wc -l)
index=0
while [ "$index" -lt "$count" ]; do
    name=$(printf 'level-%02d.png' "$index")
    "$stillshot" map --level "$index" --out "$root/docs/levels/$name"
    index=$((index + 1))
done
