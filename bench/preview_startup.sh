#!/usr/bin/env bash
# Start-up of the menu preview against the bare reference window.
#   bench/preview_startup.sh [build-dir] [runs]      (defaults: build, 15)
#
# Under one virtual X server, times launch to the first frame of
# plinthar-preview showing a three-button menu on the demo CD, and of
# bench/minimal_window. Where bench/first_frame is built, it watches each
# program from outside as bench/startup.sh does: the first frame is the first
# drawing that covers the whole window, and the program is killed once seen.
# Otherwise both quit after their first expose (the preview with
# PLINTHAR_EXIT_AFTER_EXPOSE=1, the reference with --exit-after-expose) and
# the wall time of each run is taken, teardown included. Two warm-up rounds,
# then the runs interleaved, each round starting with the next program, so
# that a noisy machine slows all alike. The preview opened arranging
# (--arrange) is timed in the same rounds. Prints the medians, the ranges and
# the ratios against the target of 1.15.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-15}
. "$top/bench/under_xvfb.sh" "$0" "$build" "$runs"

preview="$build/preview/plinthar-preview"
minimal="$build/bench/minimal_window"
maker="$build/tools/make-demo-cd"
watcher="$build/bench/first_frame"
for p in "$preview" "$minimal" "$maker"; do
  [ -x "$p" ] || { echo "missing: $p (build first)" >&2; exit 1; }
done


# The demo CD's bitmaps under the golden menu of three buttons, whose third
# button is named exitu.bmp.
cd="$work/cd"
"$maker" "$cd" 2>/dev/null
for v in u d o; do cp "$cd/quit$v.bmp" "$cd/exi$v.bmp"; done
cp "$cd/quitu.bmp" "$cd/exitu.bmp"
cp "$top/tests/data/finish_three_buttons.ini" "$cd/plinthr.ini"

# One run, its time to the first frame in milliseconds appended to
# $1.time unless a warm-up.
run_one() {
  local name=$1 record=$2 args=() ms start end
  case $name in
    preview) args=("$preview" plinthr.ini) ;;
    arrange) args=("$preview" --arrange plinthr.ini) ;;
    *) args=("$minimal") ;;
  esac
  if [ -x "$watcher" ]; then
    ms=$(cd "$cd" && env -u PLINTHAR_EXIT_AFTER_EXPOSE timeout 60 "$watcher" -- "${args[@]}" \
         2>"$work/stderr.txt") || { echo "$name: run failed" >&2; cat "$work/stderr.txt" >&2; exit 1; }
    ms=${ms%% *}
  else
    [ "$name" = reference ] && args+=(--exit-after-expose)
    start=$EPOCHREALTIME
    (cd "$cd" && timeout 60 "${args[@]}" >/dev/null 2>"$work/stderr.txt") ||
      { echo "$name: run failed" >&2; cat "$work/stderr.txt" >&2; exit 1; }
    end=$EPOCHREALTIME
    ms=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) * 1000 }')
  fi
  [ "$record" = 1 ] && echo "$ms" >>"$work/$name.time"
  return 0
}

names=(reference preview arrange)
for round in 1 2; do for name in "${names[@]}"; do run_one "$name" 0; done; done
for ((round = 0; round < runs; round++)); do
  for k in 0 1 2; do run_one "${names[(round + k) % 3]}" 1; done
done

how="the wall time of each run"
[ -x "$watcher" ] && how="the watcher's first frame"
echo "Start-up to the first frame ($how), $runs interleaved runs each, medians [ranges]:"
echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg)"
r=$(median "$work/reference.time")
for name in "${names[@]}"; do
  sort -g "$work/$name.time" | awk -v r="$r" -v m="$(median "$work/$name.time")" -v name="$name" '
    { v[NR] = $1 } END {
      label = name == "reference" ? "minimal window" : name == "preview" ? "preview, demo CD, 3 buttons" : "preview --arrange"
      printf "  %-28s %8.1f ms  [%.1f-%.1f]", label, m, v[1], v[NR]
      if (name != "reference") printf "  ratio %.2f (target 1.15: %s)", m / r, (m / r <= 1.15 ? "met" : "MISSED")
      printf "\n"
    }'
done
