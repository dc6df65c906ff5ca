#!/usr/bin/env bash
# Peak memory of two or more builds of the wizard side by side, against the
# bare window, in folders of 10 and 100,000 bitmaps: for a change whose
# effect (a few hundred KB) is smaller than what separates two runs of
# bench/startup.sh.
#   bench/memory_compare.sh build-dir runs label=wizard [label=wizard ...]
#
# Each wizard is copied into its own folders (it lists the directory it runs
# from) and run through bench/first_frame with Alt+N at once, up to page 1
# drawn, interleaved with bench/minimal_window after two warm-up rounds.
# Prints for each the median peak resident set, its ratio to the bare
# window's and the range over the runs.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build-dir}" && pwd)
runs=${2:?runs}
shift 2
[ $# -gt 0 ] || { echo "usage: $0 build-dir runs label=wizard ..." >&2; exit 2; }
if [ -z "${PLINTHAR_STARTUP_UNDER_X:-}" ]; then
  export PLINTHAR_STARTUP_UNDER_X=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs" "$@"
fi
. "$top/bench/under_xvfb.sh" "$0" "$build" "$runs"
unset PLINTHAR_EXIT_AFTER_EXPOSE
watcher="$build/bench/first_frame"
minimal="$build/bench/minimal_window"
for p in "$watcher" "$minimal"; do [ -x "$p" ] || { echo "missing: $p (build first)" >&2; exit 1; }; done

# The bitmaps once; each wizard's folder holds links to them.
python3 - "$work" <<'PY'
import os, struct, sys
pixels = b"\x30\x60\xa0" * 256
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
header += struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
for n in (10, 100000):
    folder = "%s/bitmaps%d" % (sys.argv[1], n)
    os.makedirs(folder)
    for i in range(1, n + 1):
        with open("%s/pic%06d.bmp" % (folder, i), "wb") as f:
            f.write(header + pixels)
PY

names=(reference)
declare -A program=([reference]="$watcher -- $minimal") folder=([reference]="$work")
for given in "$@"; do
  label=${given%%=*} wizard=${given#*=}
  [ -x "$wizard" ] || { echo "missing: $wizard" >&2; exit 1; }
  for n in 10 100000; do
    dir="$work/$label.$n"
    cp -al "$work/bitmaps$n" "$dir"
    cp "$wizard" "$dir/plinthar-setup"
    names+=("$label.$n")
    program[$label.$n]="$watcher --next -- $dir/plinthar-setup"
    folder[$label.$n]=$dir
  done
done

count=${#names[@]}
for ((round = 0; round < runs + 2; round++)); do
  for ((k = 0; k < count; k++)); do
    name=${names[(round + k) % count]}
    line=$(cd "${folder[$name]}" && timeout 120 ${program[$name]})
    [ "$round" -ge 2 ] && echo "$line" | awk '{ print $4 }' >>"$work/$name.peak"
  done
done

reference=$(median "$work/reference.peak")
echo "Peak resident set, medians of $runs interleaved runs (load: $(cut -d' ' -f1-3 /proc/loadavg)):"
for name in "${names[@]}"; do
  sort -g "$work/$name.peak" | awk -v name="$name" -v m="$(median "$work/$name.peak")" -v r="$reference" '
    NR == 1 { low = $1 } { high = $1 }
    END { printf "  %-24s %6.0f KB  %.3f of the bare window  (%d to %d)\n", name, m, m / r, low, high }'
done
