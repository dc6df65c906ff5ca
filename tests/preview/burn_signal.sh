#!/usr/bin/env bash
# The real program stopped part-way through a burn to a file standing in for
# a drive: SIGTERM cancels it and says that the disc is incomplete; SIGKILL
# ends it at once. Either way the stand-in is plainly shorter than the image,
# the CD folder is as it was, and no image is left in the temporary folder.
#   burn_signal.sh PATH-TO-plinthar-preview PATH-TO-GOLDEN-INI
set -uo pipefail
program=$1
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
mkdir "$work/cd" "$work/tmp"
export TMPDIR="$work/tmp"
cp "$golden" "$work/cd/plinthr.ini"
# A hole of 3 GB: quick to make into an image, long enough to burn for the
# signal to come.
truncate -s 3G "$work/cd/VIDEO.MPG"
listing() { (cd "$work/cd" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)

failed=0
for signal in TERM KILL; do
  target="$work/disc-$signal.bin"
  "$program" --burn --drive "stdio:$target" --force --disc dvd "$work/cd/plinthr.ini" \
    >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  # Until the burn has begun: the stand-in is there and growing.
  for _ in $(seq 400); do
    [ -f "$target" ] && [ "$(stat -c %s "$target")" -gt 1000000 ] && break
    sleep 0.05
  done
  kill -s "$signal" "$pid"
  wait "$pid" 2>/dev/null
  rc=$?
  size=$(stat -c %s "$target" 2>/dev/null || echo 0)
  problem=""
  [ "$size" -gt 1000000 ] || problem="the burn had not begun"
  [ "$size" -lt 3000000000 ] || problem="the stand-in is as long as the image ($size bytes)"
  [ "$(listing)" = "$before" ] || problem="the CD folder changed"
  left=$(find "$work/tmp" -name '.plinthar-*')
  [ -z "$left" ] || problem="left in the temporary folder: $left"
  if [ "$signal" = TERM ] && ! grep -q ": cancelled; the disc is incomplete$" "$work/err.txt"; then
    problem="not said: $(cat "$work/err.txt")"
  fi
  if [ -n "$problem" ]; then
    echo "FAILED (SIG$signal, status $rc): $problem"; failed=1
  else
    echo "ok: SIG$signal (status $rc) left $size bytes of the disc and the folder as it was"
  fi
done
exit "$failed"
