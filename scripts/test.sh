#!/usr/bin/env bash
# Installs what is missing, builds, checks the format and clang-tidy's
# checks, and runs every test: once in the normal build, a brief run of the
# fuzz targets over their corpora, then the suite once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Tests run one a core; setup.sh, which makes both builds, chooses its
# compile jobs from the memory available as well.
jobs=$(nproc)

# Each phase's wall time, printed at the end (also of a failed run).
t0=$(date +%s)
last=$t0
times=()
phase() {
  local now
  now=$(date +%s)
  [ -n "${current:-}" ] && times+=("$(printf '%4d s  %s' $((now - last)) "$current")")
  current=$1
  last=$now
  [ -n "$1" ] && echo "== $1 =="
  return 0
}
report() {
  phase ""
  printf '%s\n' "${times[@]}" "$(printf '%4d s  in all' $(($(date +%s) - t0)))"
}
trap report EXIT

phase "Build"

"$top/scripts/setup.sh" "$top/build" -DPLINTHAR_WERROR=ON

phase "Formatting"
"$top/scripts/check_format.sh"

phase "clang-tidy"
# As many at once as the compiles: it parses every file as a compiler does.
"$top/scripts/check_tidy.sh" "$top/build" "${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}"

phase "Tests"
(cd "$top/build" && ctest --output-on-failure -j"$jobs" --timeout 300)

phase "Fuzz targets, briefly"
"$top/scripts/fuzz.sh" 15

phase "Sanitizer build"
PLINTHAR_SANITIZE=1 "$top/scripts/setup.sh" "$top/build-sanitize" -DPLINTHAR_BENCH=OFF -DPLINTHAR_WERROR=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
phase "The same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cd "$top/build-sanitize"
ctest --output-on-failure -j"$jobs" --timeout 600
