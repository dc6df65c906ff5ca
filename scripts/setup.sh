#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then configures and builds.
#   scripts/setup.sh [build-dir] [extra cmake args...]
# Environment: PLINTHAR_SANITIZE=1 builds with AddressSanitizer and UBSan;
# PLINTHAR_TARGETS="a b" builds only those targets (default: everything).
set -euo pipefail

packages=(cmake g++ ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation xvfb xauth x11-utils imagemagick xdotool time clang libclang-rt-14-dev
          util-linux dpkg-dev file clang-format clang-tidy pkg-config libisofs-dev libburn-dev xorriso
          genisoimage libarchive-tools p7zip-full cdrskin
          lintian appstream mandoc desktop-file-utils at-spi2-core python3-pyatspi dbus-daemon openbox
          libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev qt6ct libfontconfig-dev lld valgrind)

# One at a time (a lock on this file): the test command builds beside
# another setup.sh, and the second finds nothing left to install once the
# first is done.
exec 9<"${BASH_SOURCE[0]}"
flock 9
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
flock -u 9
exec 9<&-

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
shift || true

cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${PLINTHAR_SANITIZE:-0}" = 1 ]; then
  cmake_args+=(-DPLINTHAR_SANITIZE=ON)
fi
cmake -S "$top" -B "$build" "${cmake_args[@]}" "$@" >/dev/null

# One compile job a core, but no more than the memory holds: a GUI test file
# takes about 450 MB to compile (more under the sanitizers), and a compiler
# killed for memory loses the whole run. A smaller CMAKE_BUILD_PARALLEL_LEVEL
# given by the caller wins.
mb_per_job=600
available_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
jobs=$(( ${available_mb:-0} / mb_per_job ))
cores=$(nproc)
[ "$jobs" -gt "$cores" ] && jobs=$cores
[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] && [ "$CMAKE_BUILD_PARALLEL_LEVEL" -lt "$jobs" ] &&
  jobs=$CMAKE_BUILD_PARALLEL_LEVEL
[ "$jobs" -lt 1 ] && jobs=1
echo "Building with $jobs jobs ($cores cores, ${available_mb:-?} MB available)"
targets=()
if [ -n "${PLINTHAR_TARGETS:-}" ]; then
  read -r -a names <<<"$PLINTHAR_TARGETS"
  targets=(--target "${names[@]}")
fi
cmake --build "$build" -j "$jobs" "${targets[@]}"
