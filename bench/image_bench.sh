#!/usr/bin/env bash
# The disc image against the reference writer over the same folder.
#   bench/image_bench.sh [build-dir] [runs]      (defaults: build, 7)
#
# Makes two CD folders with the golden three-button menu and its bitmaps:
# "large", 2,000 files of random bytes, 600 MB in all, in 20 folders, and
# "small", 20,000 files of a line each in 20 folders. Then, in rounds that
# alternate which goes first, times
#   plinthar-preview --image OUT.iso --force   (the check and the image)
#   xorriso -as mkisofs -J -R -o OUT.iso FOLDER
# (xorriso writes through the same libisofs) on each folder, through
# /usr/bin/time, which also gives the peak resident set size. Then the large
# image once more with a 4 GB file added (a hole, quick to make): the peak
# memory must not grow with the folder. Prints the medians and, for each
# folder, the ratios to xorriso: time at most 0.6, peak memory at most 1.1;
# and the peak with the 4 GB file (at most 64 MB). The exit status is 1 when
# a target is missed. The command makes the image in a process of its own
# (plinthar-image-writer), and /usr/bin/time gives the larger peak of the two:
# their sum at any moment is shown too, sampled, for information.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-7}
preview="$build/preview/plinthar-preview"
maker="$build/tools/make-demo-cd"
for p in "$preview" "$maker" xorriso /usr/bin/time; do
  command -v "$p" >/dev/null || { echo "missing: $p (build first; scripts/setup.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd_dir="$work/large"
"$maker" "$cd_dir" 2>/dev/null
cp "$cd_dir/quitu.bmp" "$cd_dir/exitu.bmp"
cp "$top/tests/data/finish_three_buttons.ini" "$cd_dir/plinthr.ini"
cp -r "$cd_dir" "$work/small"
echo "Making 20,000 files of a line each..." >&2
for d in $(seq -w 1 20); do
  mkdir "$work/small/TEXT$d"
  for f in $(seq -w 1 1000); do echo "text $d $f" >"$work/small/TEXT$d/NOTE$f.TXT"; done
done
echo "Making 2,000 files of 300,000 bytes..." >&2
head -c 600000000 /dev/urandom >"$work/random"
for d in $(seq -w 1 20); do
  mkdir -p "$cd_dir/DATA$d"
  for f in $(seq -w 1 100); do
    n=$((10#$d * 100 + 10#$f - 101))
    dd if="$work/random" of="$cd_dir/DATA$d/FILE$f.BIN" bs=300000 skip="$n" count=1 status=none
  done
done
rm "$work/random"
sync

# run NAME FOLDER OUTPUT: one run; "seconds kilobytes" appended to
# $work/NAME.FOLDER.
run() {
  local name=$1 folder=$2 out=$3
  rm -f "$out"
  if [ "$name" = image ]; then
    /usr/bin/time -f '%e %M' -o "$work/time.txt" \
      "$preview" --image "$out" --force --disc dvd "$work/$folder/plinthr.ini" >/dev/null 2>&1
  else
    /usr/bin/time -f '%e %M' -o "$work/time.txt" \
      xorriso -as mkisofs -J -R -o "$out" "$work/$folder" >/dev/null 2>&1
  fi
  cat "$work/time.txt" >>"$work/$name.$folder"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

folders=(large small)
for folder in "${folders[@]}"; do
  run image "$folder" "$work/warm.iso"
  run reference "$folder" "$work/warm.iso"
  : >"$work/image.$folder"
  : >"$work/reference.$folder"
done
for i in $(seq "$runs"); do
  for folder in "${folders[@]}"; do
    if [ $((i % 2)) -eq 1 ]; then
      run image "$folder" "$work/a.iso"; run reference "$folder" "$work/b.iso"
    else
      run reference "$folder" "$work/b.iso"; run image "$folder" "$work/a.iso"
    fi
  done
done
rm -f "$work/a.iso" "$work/b.iso" "$work/warm.iso"

# The command and the writer it starts, both at once: /usr/bin/time gives
# the larger of the two, not their sum. Sampled every 2 ms, once a folder.
together() {
  python3 - "$@" <<'PY'
import subprocess, sys, time
p = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
def rss(pid):
    try:
        return next(int(l.split()[1]) for l in open(f"/proc/{pid}/status") if l.startswith("VmRSS"))
    except (OSError, StopIteration):
        return 0
most = 0
while p.poll() is None:
    try:
        kids = [int(k) for k in open(f"/proc/{p.pid}/task/{p.pid}/children").read().split()]
    except OSError:
        kids = []
    most = max(most, rss(p.pid) + sum(rss(k) for k in kids))
    time.sleep(0.002)
print(most)
PY
}
for folder in "${folders[@]}"; do
  together "$preview" --image "$work/both.iso" --force --disc dvd "$work/$folder/plinthr.ini" \
    >"$work/both.$folder"
done
rm -f "$work/both.iso"

truncate -s 4000000000 "$cd_dir/BIG.BIN"
: >"$work/big"
/usr/bin/time -f '%e %M' -o "$work/big" \
  "$preview" --image "$work/big.iso" --force --disc dvd "$cd_dir/plinthr.ini" >/dev/null 2>&1
rm -f "$work/big.iso"

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
missed=0
declare -A described=([large]="2,000 files, 600,000,000 bytes" [small]="20,000 files of a line each")
for folder in "${folders[@]}"; do
  image_s=$(cut -d' ' -f1 "$work/image.$folder" | median)
  reference_s=$(cut -d' ' -f1 "$work/reference.$folder" | median)
  image_kb=$(cut -d' ' -f2 "$work/image.$folder" | median)
  reference_kb=$(cut -d' ' -f2 "$work/reference.$folder" | median)
  time_ratio=$(awk -v a="$image_s" -v b="$reference_s" 'BEGIN { printf "%.3f", a / b }')
  memory_ratio=$(awk -v a="$image_kb" -v b="$reference_kb" 'BEGIN { printf "%.3f", a / b }')
  printf 'CD folder of %s; %d runs each, medians\n' "${described[$folder]}" "$runs"
  printf '  plinthar-preview --image        %6.2f s   peak %6.1f MB\n' "$image_s" "$(mb "$image_kb")"
  printf '  xorriso -as mkisofs -J -R -o    %6.2f s   peak %6.1f MB\n' "$reference_s" "$(mb "$reference_kb")"
  printf '  ratios: time %s (target: at most 0.6), peak memory %s (target: at most 1.1)\n' \
    "$time_ratio" "$memory_ratio"
  printf '  the command and its writer together, at most: %.1f MB (one run, sampled)\n' \
    "$(mb "$(cat "$work/both.$folder")")"
  awk -v r="$time_ratio" 'BEGIN { exit !(r > 0.6) }' &&
    { echo "MISSED: $folder: time ratio $time_ratio > 0.6"; missed=1; }
  awk -v r="$memory_ratio" 'BEGIN { exit !(r > 1.1) }' &&
    { echo "MISSED: $folder: peak memory ratio $memory_ratio > 1.1"; missed=1; }
done
big_s=$(cut -d' ' -f1 "$work/big")
big_kb=$(cut -d' ' -f2 "$work/big")
printf 'The large folder with a file of 4,000,000,000 bytes more:\n'
printf '  plinthar-preview --image        %6.2f s   peak %6.1f MB (target: at most 64 MB)\n' "$big_s" "$(mb "$big_kb")"
[ "$big_kb" -gt $((64 * 1024)) ] && { echo "MISSED: peak memory $big_kb KB > 64 MB"; missed=1; }
exit "$missed"
