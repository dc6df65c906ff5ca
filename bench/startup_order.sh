#!/usr/bin/env bash
# Writes wizard/startup_order.txt: the wizard's own functions that run from
# its launch to page 1 drawn, in folders of 10 and 1,000 bitmaps. The
# wizard's link places them first and together (wizard/CMakeLists.txt), so
# that the pages of its code that start-up maps hold little else: the kernel
# maps a program's file in blocks of 64 KB or more around each page first
# touched, and code spread over the whole program mapped nearly all of it.
#   bench/startup_order.sh [build-dir]       (default: build)
#
# Runs the wizard under valgrind's callgrind, which records every function
# entered, under one virtual X server; presses Alt+N once the window is up
# and ends the program once page 1 has been drawn. A name that later leaves
# the program is passed over by the link; a new function missing from the
# list only costs memory, never behaviour: run this again after a change to
# what start-up does, and rebuild.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
if [ -z "${PLINTHAR_ORDER_UNDER_X:-}" ]; then
  export PLINTHAR_ORDER_UNDER_X=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi
wizard="$build/wizard/plinthar-setup"
for tool in valgrind callgrind_annotate xdotool nm; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -x "$wizard" ] || { echo "missing: $wizard (build first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset PLINTHAR_EXIT_AFTER_EXPOSE

# A folder of `n` bitmaps of 16 x 16 pixels, none a proposed background's
# name, so that the read, the sort and the proposal all run; the wizard in it.
make_folder() {
  mkdir -p "$1"
  python3 - "$1" "$2" <<'PY'
import struct, sys
pixels = b"\x30\x60\xa0" * 256
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
header += struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
for i in range(1, int(sys.argv[2]) + 1):
    with open("%s/pic%06d.bmp" % (sys.argv[1], i), "wb") as f:
        f.write(header + pixels)
PY
  cp "$wizard" "$1/plinthar-setup"
}

# One start in folder $1 up to page 1 drawn; prints the functions that ran,
# the program's own marked "[program]".
profile_start() {
  local dir=$1 pid window=""
  (cd "$dir" && exec valgrind --tool=callgrind --demangle=no \
     --callgrind-out-file="$dir/callgrind.out" ./plinthar-setup >"$dir/log.txt" 2>&1) &
  pid=$!
  # Under the tool the window takes some seconds; the pages are built after it.
  for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.5
  done
  if [ -z "$window" ]; then
    echo "the wizard showed no window" >&2
    cat "$dir/log.txt" >&2
    kill "$pid"
    exit 1
  fi
  sleep 8
  xdotool windowfocus "$window" 2>/dev/null || true
  xdotool key alt+n
  sleep 8
  kill -TERM "$pid"
  wait "$pid" || true
  [ -s "$dir/callgrind.out" ] || { echo "no profile written" >&2; cat "$dir/log.txt" >&2; exit 1; }
  callgrind_annotate --threshold=100 "$dir/callgrind.out" | sed "s|\[$dir/plinthar-setup\]\$|[program]|"
}

for n in 10 1000; do
  make_folder "$work/n$n" "$n"
  profile_start "$work/n$n" >>"$work/annotated.txt"
done

# Every function of the program itself that ran, by its symbol's name. The
# profile names most by their symbol and some, made from headers, by their
# declaration: those are found again through the program's own symbols.
out="$top/wizard/startup_order.txt"
python3 - "$work/annotated.txt" "$wizard" >"$out.new" <<'PY'
import re, subprocess, sys
program = sys.argv[2]
def symbols(*flags):
    return subprocess.run(["nm", *flags, program], capture_output=True, text=True,
                          check=True).stdout.splitlines()
by_declaration = {}
for raw, readable in zip(symbols(), symbols("-C")):
    raw_parts, readable_parts = raw.split(maxsplit=2), readable.split(maxsplit=2)
    if len(raw_parts) == 3 and raw_parts[1] in "tTwW":
        by_declaration.setdefault(readable_parts[2], set()).add(raw_parts[2])
known = {name for names in by_declaration.values() for name in names}
found = set()
ours = False  # a line names its object only where it differs from the line before
for line in open(sys.argv[1]):
    # "  1,234 ( 0.01%)  file:function [object]"; the file holds no blank.
    match = re.match(r"\s*[\d,]+ \([\s\d.%]+\)\s+\S*?:(.*?)( \[(.*)\])?$", line.rstrip())
    if not match:
        continue
    if match.group(2):
        ours = match.group(3) == "program"
    if ours:
        name = re.sub(r"'\d+$", "", match.group(1))  # a recursion's depth
        found.update([name] if name in known else by_declaration.get(name, ()))
print("\n".join(sorted(found)))
PY
[ -s "$out.new" ] || { echo "no function of the program found in the profile" >&2; exit 1; }
mv "$out.new" "$out"
echo "$(wc -l <"$out") functions in $out" >&2
