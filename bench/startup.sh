#!/usr/bin/env bash
# Start-up and peak memory of the wizard against a minimal Qt Widgets window.
#   bench/startup.sh [build-dir] [runs]      (defaults: build, 15)
#
# Under one virtual X server, times launch to the first exposed window: the
# wizard from a program directory of 10 bitmaps and from one of 10,000 (the
# wizard lists the directory it runs from, so a copy of it runs in each), and
# bench/minimal_window as the reference. The runs are interleaved, after two
# warm-up rounds, so that a noisy machine slows all three alike. Both programs
# quit after their first expose (PLINTHAR_EXIT_AFTER_EXPOSE=1). The peak
# resident set size of the same runs comes from /usr/bin/time -v.
#
# Prints the medians and the ratios to the reference, with their targets:
# start-up 1.5 (10 bitmaps) and 2.0 (10,000), peak memory 1.3.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-15}

# One X server for every run.
if [ -z "${PLINTHAR_STARTUP_UNDER_X:-}" ]; then
  export PLINTHAR_STARTUP_UNDER_X=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi

wizard="$build/wizard/plinthar-setup"
minimal="$build/bench/minimal_window"
for p in "$wizard" "$minimal" /usr/bin/time; do
  [ -x "$p" ] || { echo "missing: $p (build first; /usr/bin/time is the package time)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export PLINTHAR_EXIT_AFTER_EXPOSE=1

# A 16 x 16 bitmap, 24 bits per pixel (822 bytes), written by the shell's own
# printf so that 10,000 of them take no time to make.
pixels=""
for _ in $(seq 256); do pixels+='\x30\x60\xa0'; done
bitmap='BM\x36\x03\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
bitmap+='\x28\x00\x00\x00\x10\x00\x00\x00\x10\x00\x00\x00\x01\x00\x18\x00'
bitmap+='\x00\x00\x00\x00\x00\x03\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00'
bitmap+='\x00\x00\x00\x00\x00\x00\x00\x00'
bitmap+=$pixels

# A program directory with n bitmaps. No name begins with one of the words
# that propose a background, so start-up examines the whole list.
make_program_dir() {
  local dir=$1 n=$2 i
  mkdir -p "$dir"
  for ((i = 1; i <= n; i++)); do
    printf "$bitmap" >"$(printf '%s/pic%05d.bmp' "$dir" "$i")"
  done
  cp "$wizard" "$dir/plinthar-setup"
}
make_program_dir "$work/few" 10
make_program_dir "$work/many" 10000
mkdir -p "$work/reference"
cp "$minimal" "$work/reference/minimal_window"

names=(reference few many)
declare -A program=(
  [reference]="$work/reference/minimal_window"
  [few]="$work/few/plinthar-setup"
  [many]="$work/many/plinthar-setup"
)

# One run: wall time in seconds and peak RSS in kilobytes, appended to the
# name's lists unless it is a warm-up.
run_one() {
  local name=$1 record=$2 dir start end rc
  dir=$(dirname "${program[$name]}")
  start=$EPOCHREALTIME
  (cd "$dir" && timeout 60 /usr/bin/time -v -o "$work/time.txt" "${program[$name]}" \
     >/dev/null 2>"$work/stderr.txt") && rc=0 || rc=$?
  end=$EPOCHREALTIME
  if [ "$rc" -ne 0 ]; then
    echo "$name: run failed (status $rc)" >&2
    cat "$work/stderr.txt" "$work/time.txt" >&2 || true
    exit 1
  fi
  [ "$record" = 1 ] || return 0
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }' >>"$work/$name.time"
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt" >>"$work/$name.rss"
}

for round in 1 2; do
  for name in "${names[@]}"; do run_one "$name" 0; done
done
# Each round starts with another program, so no program always runs first.
for ((round = 0; round < runs; round++)); do
  for k in 0 1 2; do run_one "${names[(round + k) % 3]}" 1; done
done

median() {
  sort -g "$1" | awk '{ v[NR] = $1 } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

t_ref=$(median "$work/reference.time")
m_ref=$(median "$work/reference.rss")
echo "Start-up to the first exposed window, $runs interleaved runs each, medians:"
printf '  %-26s %8.1f ms   peak RSS %8.1f MB\n' "minimal window" \
  "$(awk -v t="$t_ref" 'BEGIN { print t * 1000 }')" "$(awk -v m="$m_ref" 'BEGIN { print m / 1024 }')"
for name in few many; do
  t=$(median "$work/$name.time")
  m=$(median "$work/$name.rss")
  if [ "$name" = few ]; then label="wizard, 10 bitmaps"; target=1.5; else label="wizard, 10,000 bitmaps"; target=2.0; fi
  awk -v label="$label" -v t="$t" -v tr="$t_ref" -v m="$m" -v mr="$m_ref" -v target="$target" 'BEGIN {
    rt = t / tr; rm = m / mr
    printf "  %-26s %8.1f ms   peak RSS %8.1f MB\n", label, t * 1000, m / 1024
    printf "  %-26s start-up ratio %.2f (target %.1f: %s), memory ratio %.2f (target 1.3: %s)\n", "",
      rt, target, (rt <= target ? "met" : "MISSED"), rm, (rm <= 1.3 ? "met" : "MISSED")
  }'
done
