#!/usr/bin/env bash
# Start-up of the menu preview against the bare reference window.
#   bench/preview_startup.sh [build-dir] [runs]      (defaults: build, 15)
#
# Under one virtual X server, times launch to the first exposed window of
# plinthar-preview showing a three-button menu on the demo CD, and of
# bench/minimal_window. Both quit after their first expose (the preview with
# PLINTHAR_EXIT_AFTER_EXPOSE=1, the reference with --exit-after-expose). Two warm-up rounds, then the runs
# interleaved, each round starting with the other program, so that a noisy
# machine slows both alike. The preview opened arranging (--arrange) is timed
# in the same rounds. Prints the medians and the ratios against the target
# of 1.3.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-15}
. "$top/bench/under_xvfb.sh" "$0" "$build" "$runs"

preview="$build/preview/plinthar-preview"
minimal="$build/bench/minimal_window"
maker="$build/tools/make-demo-cd"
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

# One run, its wall time in seconds appended to $1.time unless a warm-up.
run_one() {
  local name=$1 record=$2 start end
  start=$EPOCHREALTIME
  if [ "$name" = preview ]; then
    (cd "$cd" && timeout 60 "$preview" >/dev/null 2>"$work/stderr.txt")
  elif [ "$name" = arrange ]; then
    (cd "$cd" && timeout 60 "$preview" --arrange >/dev/null 2>"$work/stderr.txt")
  else
    timeout 60 "$minimal" --exit-after-expose >/dev/null 2>"$work/stderr.txt"
  fi || { echo "$name: run failed" >&2; cat "$work/stderr.txt" >&2; exit 1; }
  end=$EPOCHREALTIME
  [ "$record" = 1 ] && awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }' >>"$work/$name.time"
  return 0
}

names=(reference preview arrange)
for round in 1 2; do for name in "${names[@]}"; do run_one "$name" 0; done; done
for ((round = 0; round < runs; round++)); do
  for k in 0 1 2; do run_one "${names[(round + k) % 3]}" 1; done
done

awk -v r="$(median "$work/reference.time")" -v p="$(median "$work/preview.time")" \
    -v a="$(median "$work/arrange.time")" -v n="$runs" 'BEGIN {
  printf "Start-up to the first exposed window, %d interleaved runs each, medians:\n", n
  printf "  %-28s %8.1f ms\n", "minimal window", r * 1000
  printf "  %-28s %8.1f ms\n", "preview, demo CD, 3 buttons", p * 1000
  printf "  ratio %.2f (target 1.3: %s)\n", p / r, (p / r <= 1.3 ? "met" : "MISSED")
  printf "  %-28s %8.1f ms\n", "preview --arrange", a * 1000
  printf "  ratio %.2f (target 1.3: %s)\n", a / r, (a / r <= 1.3 ? "met" : "MISSED")
}'
