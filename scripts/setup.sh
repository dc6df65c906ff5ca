#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then configures and builds.
#   scripts/setup.sh [build-dir] [extra cmake args...]
# Environment: PLINTHAR_SANITIZE=1 builds with AddressSanitizer and UBSan.
set -euo pipefail

packages=(cmake g++ ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation xvfb xauth x11-utils imagemagick xdotool time clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
shift || true

cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${PLINTHAR_SANITIZE:-0}" = 1 ]; then
  cmake_args+=(-DPLINTHAR_SANITIZE=ON)
fi
cmake -S "$top" -B "$build" "${cmake_args[@]}" "$@" >/dev/null
cmake --build "$build"
