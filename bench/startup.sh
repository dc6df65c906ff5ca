#!/usr/bin/env bash
# Start-up and peak memory of the wizard against a minimal Qt Widgets window,
# and the opening of the file location dialog, as the program directory grows.
#   bench/startup.sh [build-dir] [runs]      (defaults: build, 21)
#
# Under one virtual X server, times launch to the first exposed window: the
# wizard from program directories of 10, 1,000, 10,000 and 100,000 bitmaps
# (the wizard lists the directory it runs from, so a copy of it runs in each),
# and bench/minimal_window, a window with one label and one push button and
# the toolkit's defaults, as the reference. In the same rounds
# bench/get_file_open times the file location dialog from its construction
# to its first exposed window in each of those directories. The runs are
# interleaved, after two warm-up rounds, so that a noisy machine slows all
# alike. The peak resident set size comes from /usr/bin/time -v.
#
# Prints the medians, the ratios to the reference with their targets, how
# start-up and memory grow per 1,000 files, and the dialog against the
# wizard's start-up in the same folder.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-21}
. "$top/bench/under_xvfb.sh" "$0" "$build" "$runs"

wizard="$build/wizard/plinthar-setup"
minimal="$build/bench/minimal_window"
dialog="$build/bench/get_file_open"
for p in "$wizard" "$minimal" "$dialog" /usr/bin/time; do
  [ -x "$p" ] || { echo "missing: $p (build first; /usr/bin/time is the package time)" >&2; exit 1; }
done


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
sizes=(10 1000 10000 100000)
make_program_dir() {
  local dir=$1 n=$2 i
  mkdir -p "$dir"
  for ((i = 1; i <= n; i++)); do
    printf "$bitmap" >"$(printf '%s/pic%06d.bmp' "$dir" "$i")"
  done
  cp "$wizard" "$dir/plinthar-setup"
  # The dialog's program beside it: its program directory is the folder too.
  cp "$dialog" "$dir/get_file_open"
}
for n in "${sizes[@]}"; do make_program_dir "$work/n$n" "$n"; done
mkdir -p "$work/reference"
cp "$minimal" "$work/reference/minimal_window"

names=(reference)
declare -A program=([reference]="$work/reference/minimal_window --exit-after-expose")
declare -A folder=([reference]="$work/reference")
for n in "${sizes[@]}"; do
  names+=("w$n" "d$n")
  program[w$n]="$work/n$n/plinthar-setup"
  folder[w$n]="$work/n$n"
  program[d$n]="$work/n$n/get_file_open"
  folder[d$n]="$work/n$n"
done

# One run: wall time in seconds and peak RSS in kilobytes, appended to the
# name's lists unless it is a warm-up; the dialog's own time in milliseconds.
run_one() {
  local name=$1 record=$2 start end rc
  start=$EPOCHREALTIME
  (cd "${folder[$name]}" && timeout 120 /usr/bin/time -v -o "$work/time.txt" ${program[$name]} \
     >"$work/stdout.txt" 2>"$work/stderr.txt") && rc=0 || rc=$?
  end=$EPOCHREALTIME
  if [ "$rc" -ne 0 ]; then
    echo "$name: run failed (status $rc)" >&2
    cat "$work/stderr.txt" "$work/time.txt" >&2 || true
    exit 1
  fi
  [ "$record" = 1 ] || return 0
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }' >>"$work/$name.time"
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt" >>"$work/$name.rss"
  case $name in d*) cat "$work/stdout.txt" >>"$work/$name.open" ;; esac
}

count=${#names[@]}
for round in 1 2; do
  for name in "${names[@]}"; do run_one "$name" 0; done
done
# Each round starts with another program, so no program always runs first.
for ((round = 0; round < runs; round++)); do
  for ((k = 0; k < count; k++)); do run_one "${names[(round + k) % count]}" 1; done
done


t_ref=$(median "$work/reference.time")
m_ref=$(median "$work/reference.rss")
echo "Launch to the first exposed window, medians of $runs interleaved runs each:"
printf '  %-24s %8.1f ms   peak RSS %7.1f MB\n' "minimal window" \
  "$(awk -v t="$t_ref" 'BEGIN { print t * 1000 }')" "$(awk -v m="$m_ref" 'BEGIN { print m / 1024 }')"
declare -A time_target=([10]=1.3 [1000]=- [10000]=1.6 [100000]=3.0)
declare -A rss_target=([10]=1.15 [1000]=- [10000]=1.15 [100000]=1.6)
for n in "${sizes[@]}"; do
  t=$(median "$work/w$n.time")
  m=$(median "$work/w$n.rss")
  o=$(median "$work/d$n.open")
  echo "$n $t $m" >>"$work/growth"
  awk -v n="$n" -v t="$t" -v tr="$t_ref" -v m="$m" -v mr="$m_ref" -v o="$o" \
      -v tt="${time_target[$n]}" -v mt="${rss_target[$n]}" 'BEGIN {
    rt = t / tr; rm = m / mr
    printf "  wizard, %6d bitmaps   %8.1f ms   peak RSS %7.1f MB   start-up ratio %.2f", n, t * 1000, m / 1024, rt
    if (tt != "-") printf " (target %s: %s)", tt, (rt <= tt ? "met" : "MISSED")
    printf ", memory ratio %.2f", rm
    if (mt != "-") printf " (target %s: %s)", mt, (rm <= mt ? "met" : "MISSED")
    printf "\n"
    printf "  %30s file location dialog opens in %.1f ms: %.2f of the wizard%s\n", "", o, o / (t * 1000),
      (n == 100000 ? (o / (t * 1000) <= 0.5 ? " (target 0.5: met)" : " (target 0.5: MISSED)") : "")
  }'
done
awk 'NR == 1 { t0 = $2; m0 = $3; n0 = $1 } { t = $2; m = $3; n = $1 } END {
  k = (n - n0) / 1000
  printf "Growth from %d to %d bitmaps, per 1,000 files: %.2f ms of start-up, %.1f KB of peak RSS\n",
    n0, n, (t - t0) * 1000 / k, (m - m0) / k
}' "$work/growth"
