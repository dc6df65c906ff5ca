#!/usr/bin/env bash
# The check of a large CD folder against a stat of every file by another
# program.
#   bench/check_folder_bench.sh [build-dir] [runs]      (defaults: build, 15)
#
# Makes a CD folder with the golden three-button menu and a folder of
# 100,000 files of a few bytes each, then times, interleaved and each round
# begun by the other, `plinthar-preview --check FOLDER` (its start, the menu,
# and the disc's rules over every entry) and `find FOLDER -printf '%s\n'`
# (a listing and a stat of every file, nothing more). Two warm-up rounds
# first, so that both find the folder in the cache. Prints the medians and
# the ratio; target: at most 1.1. The exit status is 1 when it is missed.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-15}
preview="$build/preview/plinthar-preview"
[ -x "$preview" ] || { echo "missing: $preview (build first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd_dir="$work/cd"
mkdir -p "$cd_dir/FILES"
cp "$top/tests/data/finish_three_buttons.ini" "$cd_dir/plinthr.ini"
echo "Making 100,000 files..." >&2
(cd "$cd_dir/FILES" && seq -f 'FILE%06g.DAT' 100000 | xargs -n 5000 sh -c 'for f; do echo "$f" >"$f"; done' sh)

# run NAME: one run, its wall time in milliseconds appended to $work/NAME.
run() {
  local start end rc=0
  start=$EPOCHREALTIME
  if [ "$1" = check ]; then
    "$preview" --check "$cd_dir" >/dev/null 2>&1 || rc=$?
    # The golden menu's bitmaps are not in the folder: problems found (1).
    [ "$rc" -eq 1 ] || { echo "check: status $rc" >&2; exit 1; }
  else
    find "$cd_dir" -printf '%s\n' >/dev/null
  fi
  end=$EPOCHREALTIME
  [ "$2" = 1 ] && awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }' >>"$work/$1"
  return 0
}

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

names=(check find)
for _ in 1 2; do for name in "${names[@]}"; do run "$name" 0; done; done
for ((round = 0; round < runs; round++)); do
  for k in 0 1; do run "${names[(round + k) % 2]}" 1; done
done

c=$(median "$work/check")
f=$(median "$work/find")
awk -v c="$c" -v f="$f" -v n="$runs" 'BEGIN {
  r = c / f
  printf "A CD folder of 100,000 files, %d interleaved runs each, medians:\n", n
  printf "  plinthar-preview --check  %8.1f ms\n", c
  printf "  find -printf %%s           %8.1f ms\n", f
  printf "  ratio %.2f (target 1.1: %s)\n", r, (r <= 1.1 ? "met" : "MISSED")
  exit (r > 1.1)
}'
