#!/usr/bin/env bash
# Start-up and peak memory of the wizard against a minimal Qt Widgets window,
# and the opening of the file location dialog, as the program directory grows.
#   bench/startup.sh [build-dir] [runs]      (defaults: build, 21)
#   PLINTHAR_BENCH_SIZES="10 100000" bench/startup.sh ...   only those folders
#     (the folder of 10 always runs: --edit and page 1 are measured against it)
#
# Under one virtual X server, bench/first_frame launches each program and
# watches its window from outside, as the X server sees it: the first frame
# is the first drawing that covers the whole window. For the wizard it then
# presses Alt+N and waits for the next page to be drawn: page 1 ready, its
# lists filled and the background proposed. The programs do not time
# themselves and are killed once seen, so neither a shell nor teardown is
# counted. The wizard runs from program directories of 10, 1,000, 10,000 and
# 100,000 bitmaps, and 1,000,000 on a tmpfs where one can be mounted (it
# lists the directory it runs from, so a copy of it runs in each); it is run
# once with the key pressed at once and once with the key pressed 500 ms
# after the first frame, as a user meets page 1; against bench/minimal_window, a window with one label and one
# push button and the toolkit's defaults, and bench/welcome_window, the
# wizard's first window (its size, font, texts and buttons) built of stock
# widgets: what that content costs any Qt program. In the same rounds
# bench/get_file_open times the file location dialog from its construction
# to its first exposed window in each of those directories. The runs are
# interleaved, after two warm-up rounds, so that a noisy machine slows all
# alike. Peak memory is the resident set's high-water mark: at the first
# frame, and over the whole run (for the wizard up to page 1 ready).
#
# Prints the medians, the ratios to the reference with their targets, and how
# the first frame, page 1 and peak memory grow per 1,000 files. The preview
# (plinthar-preview on the demo CD's three-button menu, and --arrange) runs
# in the same rounds, its first frame against the reference's.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-21}
. "$top/bench/under_xvfb.sh" "$0" "$build" "$runs"

wizard="$build/wizard/plinthar-setup"
minimal="$build/bench/minimal_window"
welcome="$build/bench/welcome_window"
dialog="$build/bench/get_file_open"
watcher="$build/bench/first_frame"
preview="$build/preview/plinthar-preview"
for p in "$wizard" "$minimal" "$welcome" "$dialog" "$watcher" "$preview" "$build/tools/make-demo-cd"; do
  [ -x "$p" ] || { echo "missing: $p (build first; first_frame needs libxcb-damage0-dev and libxcb-xtest0-dev)" >&2; exit 1; }
done
# The programs run until they are killed: the watcher decides when they are seen.
unset PLINTHAR_EXIT_AFTER_EXPOSE


# A 16 x 16 bitmap, 24 bits per pixel (822 bytes), made by the shell's own
# printf and copied by Python, so that a million of them are soon made.
pixels=""
for _ in $(seq 256); do pixels+='\x30\x60\xa0'; done
bitmap='BM\x36\x03\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
bitmap+='\x28\x00\x00\x00\x10\x00\x00\x00\x10\x00\x00\x00\x01\x00\x18\x00'
bitmap+='\x00\x00\x00\x00\x00\x03\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00'
bitmap+='\x00\x00\x00\x00\x00\x00\x00\x00'
bitmap+=$pixels

# A program directory with n bitmaps, each a file of its own (a file system
# holds only so many links to one file). No name begins with one of the words
# that propose a background, so start-up examines the whole list.
read -r -a sizes <<<"${PLINTHAR_BENCH_SIZES:-10 1000 10000 100000 1000000}"
million=0
for ((i = 0; i < ${#sizes[@]}; i++)); do
  [ "${sizes[i]}" = 1000000 ] && { million=1; unset 'sizes[i]'; }
done
sizes=("${sizes[@]}")
[ "${sizes[0]:-}" = 10 ] || sizes=(10 "${sizes[@]}")
make_program_dir() {
  local dir=$1 n=$2
  mkdir -p "$dir"
  printf "$bitmap" >"$work/one.bmp"
  python3 - "$work/one.bmp" "$dir" "$n" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
for i in range(1, int(sys.argv[3]) + 1):
    with open("%s/pic%06d.bmp" % (sys.argv[2], i), "wb") as f:
        f.write(data)
PY
  cp "$wizard" "$dir/plinthar-setup"
  # The dialog's program beside it: its program directory is the folder too.
  cp "$dialog" "$dir/get_file_open"
}
for n in "${sizes[@]}"; do make_program_dir "$work/n$n" "$n"; done
# A million bitmaps (4 GB in pages of memory) on a file system in memory,
# where one can be mounted: the disc would time the disc, not the program.
mkdir -p "$work/n1000000"
if [ "$million" = 0 ]; then
  :
elif mount -t tmpfs -o size=5g,nr_inodes=1100000 tmpfs "$work/n1000000" 2>/dev/null; then
  trap 'umount "$work/n1000000"; rm -rf "$work"' EXIT
  echo "Making 1,000,000 bitmaps on a tmpfs..." >&2
  make_program_dir "$work/n1000000" 1000000
  sizes+=(1000000)
else
  echo "No tmpfs can be mounted here: the folder of 1,000,000 bitmaps is skipped." >&2
fi

# For --edit: a menu of 20 buttons over the bitmaps of the folder of 10, from
# the golden three-button file (27 lines, 5 a button, 3 more): its first
# button twenty times, on pic000001.bmp.
golden="$top/tests/data/finish_three_buttons.ini"
{
  sed -n '1,27p' "$golden" | sed '3s/.*/pic000002.bmp\r/'
  for _ in $(seq 20); do sed -n '28,32p' "$golden" | sed '1s/.*/pic000001.bmp\r/'; done
  sed -n '43,45p' "$golden"
} >"$work/n10/plinthr.ini"
mkdir -p "$work/reference"
cp "$minimal" "$welcome" "$work/reference/"

# The preview's CD: the demo CD's bitmaps under the golden menu of three
# buttons, whose third button is named exitu.bmp.
cd_dir="$work/cd"
"$build/tools/make-demo-cd" "$cd_dir" 2>/dev/null
for v in u d o; do cp "$cd_dir/quit$v.bmp" "$cd_dir/exi$v.bmp"; done
cp "$golden" "$cd_dir/plinthr.ini"

names=(reference welcome)
declare -A program=([reference]="$watcher -- $work/reference/minimal_window"
                    [welcome]="$watcher -- $work/reference/welcome_window")
declare -A folder=([reference]="$work/reference" [welcome]="$work/reference")
names+=(e10 preview arrange)
program[e10]="$watcher -- $work/n10/plinthar-setup --edit"
folder[e10]="$work/n10"
program[preview]="$watcher -- $preview plinthr.ini"
folder[preview]="$cd_dir"
program[arrange]="$watcher -- $preview --arrange plinthr.ini"
folder[arrange]="$cd_dir"
for n in "${sizes[@]}"; do
  names+=("w$n" "k$n" "d$n")
  program[w$n]="$watcher --next -- $work/n$n/plinthar-setup"
  folder[w$n]="$work/n$n"
  # Alt+N half a second after the first frame, as a user who reads the page.
  program[k$n]="$watcher --next --press-after 500 -- $work/n$n/plinthar-setup"
  folder[k$n]="$work/n$n"
  program[d$n]="$work/n$n/get_file_open"
  folder[d$n]="$work/n$n"
done

# One run, its figures appended to the name's lists unless it is a warm-up:
# the watcher's first frame, page 1 (ms) and peak memory (KB); the dialog's
# own time in milliseconds.
run_one() {
  local name=$1 record=$2 rc
  (cd "${folder[$name]}" && timeout 120 ${program[$name]} >"$work/stdout.txt" 2>"$work/stderr.txt") &&
    rc=0 || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "$name: run failed (status $rc)" >&2
    cat "$work/stderr.txt" >&2 || true
    exit 1
  fi
  [ "$record" = 1 ] || return 0
  case $name in
    d*) cat "$work/stdout.txt" >>"$work/$name.open" ;;
    *) read -r first page hwm peak key <"$work/stdout.txt"
       echo "$first" >>"$work/$name.first"; echo "$page" >>"$work/$name.page"
       echo "$hwm" >>"$work/$name.hwm"; echo "$peak" >>"$work/$name.peak"
       echo "$key" >>"$work/$name.key" ;;
  esac
}

count=${#names[@]}
for round in 1 2; do
  for name in "${names[@]}"; do run_one "$name" 0; done
done
# Each round starts with another program, so no program always runs first.
for ((round = 0; round < runs; round++)); do
  for ((k = 0; k < count; k++)); do run_one "${names[(round + k) % count]}" 1; done
done


t_ref=$(median "$work/reference.first")
m_ref=$(median "$work/reference.peak")
h_ref=$(median "$work/reference.hwm")
echo "Medians of $runs interleaved runs each, as the X server sees the window:"
printf '  %-22s first frame %7.1f ms                        peak RSS %6.1f MB (at first frame %6.1f MB)\n' \
  "minimal window" "$t_ref" "$(awk -v m="$m_ref" 'BEGIN { print m / 1024 }')" "$(awk -v m="$h_ref" 'BEGIN { print m / 1024 }')"
t_welcome=$(median "$work/welcome.first")
awk -v t="$t_welcome" -v tr="$t_ref" -v m="$(median "$work/welcome.peak")" -v mr="$m_ref" 'BEGIN {
  printf "  %-22s first frame %7.1f ms, ratio %.2f; peak RSS %6.1f MB, ratio %.2f\n", "welcome window", t, t / tr, m / 1024, m / mr
}'
declare -A rss_target=([10]=1.12 [1000]=- [10000]=- [100000]=1.16 [1000000]=-)
key10=$(median "$work/k10.key")
for n in "${sizes[@]}"; do
  t=$(median "$work/w$n.first")
  p=$(median "$work/w$n.page")
  m=$(median "$work/w$n.peak")
  h=$(median "$work/w$n.hwm")
  o=$(median "$work/d$n.open")
  k=$(median "$work/k$n.key")
  echo "$n $t $p $m" >>"$work/growth"
  awk -v n="$n" -v t="$t" -v p="$p" -v tr="$t_ref" -v tw="$t_welcome" -v m="$m" -v h="$h" -v mr="$m_ref" -v o="$o" \
      -v mt="${rss_target[$n]}" -v k="$k" -v k10="$key10" 'BEGIN {
    rt = t / tr; rp = p / tr; rm = m / mr
    printf "  wizard, %6d bitmaps first frame %7.1f ms, ratio %.2f (target 1.10: %s); %.2f of the welcome window\n", n, t, rt, (rt <= 1.10 ? "met" : "MISSED"), t / tw
    printf "  %22s page 1 ready %7.1f ms, %.2f of the reference first frame (the key at once)\n", "", p, rp
    printf "  %22s the key 500 ms after the first frame: page 1 drawn %.1f ms after it, %.2f of the figure at 10", "", k, k / k10
    if (n == 1000000) printf " (target 1.3: %s)", (k / k10 <= 1.3 ? "met" : "MISSED")
    printf "\n"
    printf "  %22s peak RSS %6.1f MB, ratio %.2f", "", m / 1024, rm
    if (mt != "-") printf " (target %s: %s)", mt, (rm <= mt ? "met" : "MISSED")
    printf "; at the first frame %6.1f MB\n", h / 1024
    printf "  %22s file location dialog opens in %.1f ms\n", "", o
  }'
done
awk -v e="$(median "$work/e10.first")" -v w="$(median "$work/w10.first")" 'BEGIN {
  printf "  --edit, 20 buttons     first frame %7.1f ms, %.2f of a plain start in the same folder (target 1.05: %s)\n",
    e, e / w, (e / w <= 1.05 ? "met" : "MISSED")
}'
for name in preview arrange; do
  awk -v name="$name" -v t="$(median "$work/$name.first")" -v tr="$t_ref" \
      -v m="$(median "$work/$name.peak")" -v mr="$m_ref" 'BEGIN {
    label = name == "preview" ? "preview, 3 buttons" : "preview --arrange"
    printf "  %-22s first frame %7.1f ms, ratio %.2f (target 1.15: %s); peak RSS %6.1f MB, ratio %.2f\n",
      label, t, t / tr, (t / tr <= 1.15 ? "met" : "MISSED"), m / 1024, m / mr
  }'
done
awk 'NR == 1 { t0 = $2; p0 = $3; m0 = $4; n0 = $1 } { t = $2; p = $3; m = $4; n = $1 } END {
  k = (n - n0) / 1000
  printf "Growth from %d to %d bitmaps, per 1,000 files:\n", n0, n
  printf "  first frame %.3f ms, page 1 ready %.3f ms (target 0.55: %s), peak RSS %.1f KB (target 25: %s)\n",
    (t - t0) / k, (p - p0) / k, ((p - p0) / k <= 0.55 ? "met" : "MISSED"), (m - m0) / k, ((m - m0) / k <= 25 ? "met" : "MISSED")
}' "$work/growth"
