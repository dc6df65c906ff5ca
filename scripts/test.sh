#!/usr/bin/env bash
# Installs what is missing, builds, checks the format and clang-tidy's
# checks, and runs every test: once in the normal build, a brief run of the
# fuzz targets over their corpora, then the suite once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
#
# Four lanes run side by side, each into a log of its own that is shown
# whole when the lane is done:
#   the fuzz targets' build, then the targets all at once, each its own
#     count of runs: from the start, beside the normal build;
# and once the normal build is done:
#   the suite, then the sanitizer build's suite (which waits for that build
#     too), so that the two suites of windows never run at once;
#   the sanitizer build, the longest road to the end;
#   the form and clang-tidy, at a lower priority, on the cores the others
#     leave.
# Every phase's wall and CPU time is listed at the end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Tests run one a core; setup.sh, which makes both builds, chooses its
# compile jobs from the memory available as well.
jobs=$(nproc)

t0=$(date +%s)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# timed NAME COMMAND...: runs the command and notes its wall time and the
# CPU time of it and its children (setup.sh, which makes the first build,
# installs /usr/bin/time).
timed() {
  local name=$1 start status=0 cpu="" used="$logs/cpu.$BASHPID"
  shift
  start=$(date +%s)
  echo "== $name =="
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%U %S' -o "$used" "$@" || status=$?
    cpu=$(tail -n 1 "$used" | awk '{ printf "%5d CPU s", $1 + $2 }') || cpu=""
  else
    "$@" || status=$?
  fi
  printf '%4d s %13s  %s%s\n' $(($(date +%s) - start)) "$cpu" "$name" \
    "$([ "$status" -eq 0 ] || echo "  FAILED")" >>"$logs/times"
  return "$status"
}

suite() {
  timed "Tests" bash -c 'cd "$1" && ctest --output-on-failure -j"$2" --timeout 300' _ \
    "$top/build" "$jobs" || return 1
  # The sanitizer build is made in a lane of its own.
  while [ ! -e "$logs/sanitizer-built" ] && kill -0 "$sanitizer_pid" 2>/dev/null; do sleep 1; done
  [ "$(cat "$logs/sanitizer-built" 2>/dev/null)" = ok ] || return 1
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The same tests take about the same time there: the first suite's timings
  # let ctest start the longest first.
  local costs=Testing/Temporary/CTestCostData.txt
  if [ ! -e "$top/build-sanitize/$costs" ] && [ -e "$top/build/$costs" ]; then
    mkdir -p "$(dirname "$top/build-sanitize/$costs")"
    cp "$top/build/$costs" "$top/build-sanitize/$costs"
  fi
  timed "The same suite under AddressSanitizer and UndefinedBehaviorSanitizer" \
    bash -c 'cd "$1" && ctest --output-on-failure -j"$2" --timeout 600' _ \
    "$top/build-sanitize" "$jobs"
}

sanitizer() {
  local built=failed
  PLINTHAR_SANITIZE=1 timed "Sanitizer build" "$top/scripts/setup.sh" "$top/build-sanitize" \
    -DPLINTHAR_BENCH=OFF -DPLINTHAR_WERROR=ON && built=ok
  echo "$built" >"$logs/sanitizer-built"
  [ "$built" = ok ]
}

# Neither needs the sanitizer build; clang-tidy takes as many cores as the
# compiles, niced so that the build the suite waits for goes first. A file
# that passed unchanged is not parsed again.
checks() {
  local status=0
  timed "Formatting" "$top/scripts/check_format.sh" || status=1
  timed "clang-tidy" nice -n 10 "$top/scripts/check_tidy.sh" "$top/build" \
    "${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}" || status=1
  return "$status"
}

fuzz() {
  timed "Fuzz targets, briefly" "$top/scripts/fuzz.sh" --standard-runs
}

# lane NAME: runs the lane in the background into its log.
lanes=()
pids=()
lane() {
  "$1" >"$logs/$1.log" 2>&1 &
  lanes+=("$1")
  pids+=($!)
}
# wait_lanes: shows each lane's log once it is done; fails if any failed.
wait_lanes() {
  local i status failed=0
  for i in "${!lanes[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    cat "$logs/${lanes[$i]}.log"
    [ "$status" -eq 0 ] || failed=1
  done
  return "$failed"
}

# The fuzz targets have a build of their own: they start at once, beside
# the first build, so that the longest of them is not the last to end.
lane fuzz
if ! timed "Build" "$top/scripts/setup.sh" "$top/build" -DPLINTHAR_WERROR=ON; then
  wait_lanes || true
  cat "$logs/times"
  exit 1
fi

# The sanitizer build first: the suite lane waits for it.
lane sanitizer
sanitizer_pid=${pids[-1]}
lane checks
lane suite
failed=0
wait_lanes || failed=1

cat "$logs/times"
# The CPU time of every command this script waited for (times in this
# shell, not in a command substitution's).
times >"$logs/cpu.all"
cpu=$(tail -n 1 "$logs/cpu.all" | awk '{
  for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] }
  printf "%5d CPU s", total }')
printf '%4d s %13s  in all\n' $(($(date +%s) - t0)) "$cpu"
[ "$failed" -eq 0 ] && echo "Every check passed." || echo "Something failed: see above." >&2
exit "$failed"
