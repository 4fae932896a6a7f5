#!/usr/bin/env bash
# Installs the Debian packages stillshot builds against, skipping those already present.
# Safe to run again and again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libtweeny-dev libstb-dev libglm-dev
  # the allocator the game and the benchmarks link (CMake option STILLSHOT_MIMALLOC)
  libmimalloc-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev
  fonts-dejavu-core
  # The window's tests and screenshots run under a virtual X server with Mesa's software OpenGL.
  xvfb xauth libgl1-mesa-dri libglx-mesa0
  # the sanitizer and fuzzer build (scripts/sanitize.sh, scripts/fuzz.sh): clang with libFuzzer
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run this script as root (sudo $0) or install them with apt-get." >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
