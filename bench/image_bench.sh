#!/usr/bin/env bash
# The disc image against the reference writer over the same folder.
#   bench/image_bench.sh [build-dir] [runs]      (defaults: build, 7)
#
# Makes a CD folder of 2,000 files of random bytes, 600 MB in all, in 20
# folders, with the golden three-button menu and its bitmaps; then, in
# rounds that alternate which goes first, times
#   plinthar-preview --image OUT.iso --force   (the check and the image)
#   xorriso -as mkisofs -J -R -o OUT.iso FOLDER
# through /usr/bin/time, which also gives the peak resident set size. Then
# the same image once more with a 4 GB file added (a hole, quick to make):
# the peak memory must not grow with the folder. Prints the medians, the
# ratio (target: at most 1.1) and the peak memory (target: at most 64 MB).
# The exit status is 1 when a target is missed.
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
cd_dir="$work/cd"
"$maker" "$cd_dir" 2>/dev/null
cp "$cd_dir/quitu.bmp" "$cd_dir/exitu.bmp"
cp "$top/tests/data/finish_three_buttons.ini" "$cd_dir/plinthr.ini"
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

# run NAME OUTPUT: one run; "seconds kilobytes" appended to $work/NAME.
run() {
  local name=$1 out=$2
  rm -f "$out"
  if [ "$name" = image ]; then
    /usr/bin/time -f '%e %M' -o "$work/time.txt" \
      "$preview" --image "$out" --force --disc dvd "$cd_dir/plinthr.ini" >/dev/null 2>&1
  else
    /usr/bin/time -f '%e %M' -o "$work/time.txt" \
      xorriso -as mkisofs -J -R -o "$out" "$cd_dir" >/dev/null 2>&1
  fi
  cat "$work/time.txt" >>"$work/$name"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

run image "$work/warm.iso"
run reference "$work/warm.iso"
: >"$work/image"
: >"$work/reference"
for i in $(seq "$runs"); do
  if [ $((i % 2)) -eq 1 ]; then
    run image "$work/a.iso"; run reference "$work/b.iso"
  else
    run reference "$work/b.iso"; run image "$work/a.iso"
  fi
done
rm -f "$work/a.iso" "$work/b.iso" "$work/warm.iso"

truncate -s 4000000000 "$cd_dir/BIG.BIN"
: >"$work/big"
/usr/bin/time -f '%e %M' -o "$work/big" \
  "$preview" --image "$work/big.iso" --force --disc dvd "$cd_dir/plinthr.ini" >/dev/null 2>&1
rm -f "$work/big.iso"

image_s=$(cut -d' ' -f1 "$work/image" | median)
reference_s=$(cut -d' ' -f1 "$work/reference" | median)
image_kb=$(cut -d' ' -f2 "$work/image" | sort -n | tail -1)
reference_kb=$(cut -d' ' -f2 "$work/reference" | sort -n | tail -1)
big_s=$(cut -d' ' -f1 "$work/big")
big_kb=$(cut -d' ' -f2 "$work/big")
ratio=$(awk -v a="$image_s" -v b="$reference_s" 'BEGIN { printf "%.3f", a / b }')

printf 'CD folder: 2,000 files, 600,000,000 bytes; %d runs each, medians\n' "$runs"
printf '  plinthar-preview --image        %6.2f s   peak %6.1f MB\n' "$image_s" "$(awk -v k="$image_kb" 'BEGIN { print k / 1024 }')"
printf '  xorriso -as mkisofs -J -R -o    %6.2f s   peak %6.1f MB\n' "$reference_s" "$(awk -v k="$reference_kb" 'BEGIN { print k / 1024 }')"
printf '  ratio                           %6s     (target: at most 1.1)\n' "$ratio"
printf 'With a file of 4,000,000,000 bytes more:\n'
printf '  plinthar-preview --image        %6.2f s   peak %6.1f MB (target: at most 64 MB)\n' "$big_s" "$(awk -v k="$big_kb" 'BEGIN { print k / 1024 }')"

missed=0
awk -v r="$ratio" 'BEGIN { exit !(r > 1.1) }' && { echo "MISSED: time ratio $ratio > 1.1"; missed=1; }
for kb in "$image_kb" "$big_kb"; do
  [ "$kb" -gt $((64 * 1024)) ] && { echo "MISSED: peak memory $kb KB > 64 MB"; missed=1; }
done
exit "$missed"
