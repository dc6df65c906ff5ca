#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build directory and
# runs each, all at once, over its committed corpus.
#   scripts/fuzz.sh [seconds-per-target]
#   scripts/fuzz.sh --standard-runs
# 0 seconds replays the corpora once and fuzzes nothing. --standard-runs
# gives each target its count of runs in tests/fuzz/runs.txt, the same
# however busy the machine (the test command's). Inputs the fuzzer
# finds go to build-fuzz/corpus/<target>/ (kept for the next run, never into
# the committed corpus); a crashing input to build-fuzz/artifacts/.
# Environment: PLINTHAR_FUZZ_BUILD overrides the build directory.
# Exits non-zero when any target fails.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
declare -A runs=()
if [ "$seconds" = --standard-runs ]; then
  while read -r target count; do
    case "$target" in ''|'#'*) continue ;; esac
    runs[$target]=$count
  done <"$top/tests/fuzz/runs.txt"
else
  case "$seconds" in
    ''|*[!0-9]*) echo "usage: $0 [seconds-per-target | --standard-runs]" >&2; exit 2 ;;
  esac
fi

build=${PLINTHAR_FUZZ_BUILD:-"$top/build-fuzz"}

# setup.sh installs what is missing (clang among it) and builds.
"$top/scripts/setup.sh" "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DPLINTHAR_FUZZ=ON

targets=()
for src in "$top"/tests/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$src" .cpp)")
done

mkdir -p "$build/artifacts" "$build/logs"
pids=()
for t in "${targets[@]}"; do
  seeds="$top/tests/fuzz/corpus/${t%_fuzz}"
  found="$build/corpus/${t%_fuzz}"
  mkdir -p "$found"
  if [ ${#runs[@]} -gt 0 ]; then
    if [ -z "${runs[$t]:-}" ]; then
      echo "fuzz $t: no count of runs in tests/fuzz/runs.txt" >&2
      exit 2
    fi
    limit=(-runs="${runs[$t]}")
  elif [ "$seconds" -eq 0 ]; then
    limit=(-runs=0)
  else
    limit=(-max_total_time="$seconds")
  fi
  "$build/tests/fuzz/$t" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "$found" "$seeds" >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log")
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$build/logs/$t.log")
    echo "fuzz $t: ok, ${runs:-?} runs in ${took:-0} s"
  else
    failed=1
    echo "fuzz $t: FAILED (log: $build/logs/$t.log)" >&2
    grep -E 'invariant broken|ERROR|SUMMARY|Test unit written' "$build/logs/$t.log" >&2 || tail -20 "$build/logs/$t.log" >&2
  fi
done
exit "$failed"
