#!/usr/bin/env bash
# The burn and its verify against the references, to files that stand in for
# drives.
#   bench/burn_bench.sh [build-dir] [runs]      (defaults: build, 7)
#
# Makes a disc image of 600 MB (a CD folder of random bytes, through
# plinthar-preview --image); then, in rounds that alternate which goes
# first, times through /usr/bin/time
#   burn_image IMAGE stdio:A            the disc layer's burn, not verified
#   cdrskin dev=stdio:B IMAGE           the reference burner
#   burn_image --verify IMAGE stdio:A   the disc layer's read back and compare
#   cmp IMAGE A                         the reference comparison
# each stand-in removed before its burn. Prints the medians and the ratios
# (targets: at most 1.1 each); the exit status is 1 when one is missed.
# The reference burner takes a stand-in only from a user other than root: as
# root, both burns run as "nobody".
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-7}
preview="$build/preview/plinthar-preview"
burner="$build/bench/burn_image"
maker="$build/tools/make-demo-cd"
for p in "$preview" "$burner" "$maker" cdrskin cmp /usr/bin/time; do
  command -v "$p" >/dev/null || { echo "missing: $p (build first; scripts/setup.sh)" >&2; exit 1; }
done
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 777 "$work/drives"
cd_dir="$work/cd"
"$maker" "$cd_dir" 2>/dev/null
cp "$cd_dir/quitu.bmp" "$cd_dir/exitu.bmp"
cp "$top/tests/data/finish_three_buttons.ini" "$cd_dir/plinthr.ini"
echo "Making an image of 600 MB..." >&2
mkdir "$cd_dir/DATA"
for f in $(seq -w 1 20); do head -c 30000000 /dev/urandom >"$cd_dir/DATA/FILE$f.BIN"; done
image="$work/disc.iso"
"$preview" --image "$image" --force --disc dvd "$cd_dir/plinthr.ini" >/dev/null 2>&1
chmod 644 "$image"
a="$work/drives/a.bin"
b="$work/drives/b.bin"
sync

# timed NAME COMMAND...: one run; its seconds appended to $work/NAME.
timed() {
  local name=$1
  shift
  /usr/bin/time -f '%e' -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt" ||
    { echo "failed: $*" >&2; cat "$work/err.txt" >&2; exit 1; }
  cat "$work/time.txt" >>"$work/$name"
}
burn() { rm -f "$a"; timed burn "${as_user[@]}" "$burner" "$image" "stdio:$a"; }
reference() {
  rm -f "$b"
  timed reference "${as_user[@]}" cdrskin --allow_emulated_drives "dev=stdio:$b" "$image"
}
verify() { timed verify "$burner" --verify "$image" "stdio:$a"; }
compare() { timed compare cmp "$image" "$a"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

burn; reference; verify; compare  # warm-up
for name in burn reference verify compare; do : >"$work/$name"; done
for i in $(seq "$runs"); do
  if [ $((i % 2)) -eq 1 ]; then
    burn; reference; verify; compare
  else
    reference; burn; compare; verify
  fi
done
cmp -s "$image" "$a" && cmp -s "$image" "$b" || { echo "a stand-in differs from the image" >&2; exit 1; }

for name in burn reference verify compare; do
  declare "${name}_s=$(median <"$work/$name")"
done
burn_ratio=$(awk -v a="$burn_s" -v b="$reference_s" 'BEGIN { printf "%.3f", a / b }')
verify_ratio=$(awk -v a="$verify_s" -v b="$compare_s" 'BEGIN { printf "%.3f", a / b }')

printf 'Image: %s bytes; %d runs each, medians\n' "$(stat -c %s "$image")" "$runs"
printf '  burn_image IMAGE stdio:A           %6.2f s\n' "$burn_s"
printf '  cdrskin dev=stdio:B IMAGE          %6.2f s\n' "$reference_s"
printf '  ratio                              %6s   (target: at most 1.1)\n' "$burn_ratio"
printf '  burn_image --verify IMAGE stdio:A  %6.2f s\n' "$verify_s"
printf '  cmp IMAGE A                        %6.2f s\n' "$compare_s"
printf '  ratio                              %6s   (target: at most 1.1)\n' "$verify_ratio"

missed=0
for r in "$burn_ratio" "$verify_ratio"; do
  awk -v r="$r" 'BEGIN { exit !(r > 1.1) }' && { echo "MISSED: ratio $r > 1.1"; missed=1; }
done
exit "$missed"
