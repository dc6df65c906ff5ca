#!/usr/bin/env bash
# The real program ended by a signal while it writes an image: neither the
# image nor its temporary file is left, and an older image stays as it was.
#   image_signal.sh PATH-TO-plinthar-preview PATH-TO-GOLDEN-INI
set -uo pipefail
program=$1
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
mkdir "$work/cd" "$work/out"
cp "$golden" "$work/cd/plinthr.ini"
# A hole of 2 GB: quick to make, long enough to write for the signal to come.
truncate -s 2G "$work/cd/VIDEO.MPG"

failed=0
# (A job started in the background of a script ignores SIGINT, so that
# signal cannot be sent this way.)
for signal in TERM HUP; do
  echo "older image" >"$work/out/menu.iso"
  "$program" --image "$work/out/menu.iso" --force --disc dvd "$work/cd/plinthr.ini" \
    >/dev/null 2>&1 &
  pid=$!
  # Until the temporary file is there and growing.
  for _ in $(seq 200); do
    tmp=$(find "$work/out" -name '.plinthar-*' -size +1M | head -1)
    [ -n "$tmp" ] && break
    sleep 0.05
  done
  if [ -z "$tmp" ]; then
    echo "FAILED ($signal): no temporary file appeared"; failed=1
  fi
  kill -s "$signal" "$pid"
  wait "$pid" 2>/dev/null
  rc=$?
  left=$(ls -A "$work/out")
  if [ "$left" != "menu.iso" ] || [ "$(cat "$work/out/menu.iso")" != "older image" ]; then
    echo "FAILED ($signal): left: $left"; failed=1
  else
    echo "ok: SIG$signal (status $rc) left the older image alone and no temporary file"
  fi
done
exit "$failed"
