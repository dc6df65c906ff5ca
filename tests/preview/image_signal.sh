#!/usr/bin/env bash
# The real program ended by a signal while it writes an image: neither the
# image nor its temporary file is left, and an older image stays as it was.
# Killed outright (SIGKILL), it leaves its temporary, which the next image
# in the folder removes; under a file-size limit it fails with a message.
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

# What an older image is known by: a primary volume descriptor at sector 16.
older_image() {
  head -c 32768 /dev/zero
  printf '\001CD001\001older image'
}
older_image >"$work/older.iso"

# Starts the image in the background and waits until its temporary file is
# there and growing; $pid and $tmp tell them.
start_image() {
  "$program" --image "$work/out/menu.iso" --force --disc dvd "$work/cd/plinthr.ini" \
    >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 200); do
    tmp=$(find "$work/out" -name '.plinthar-*' -size +1M | head -1)
    [ -n "$tmp" ] && break
    sleep 0.05
  done
}

failed=0
# (A job started in the background of a script ignores SIGINT, so that
# signal cannot be sent this way.)
for signal in TERM HUP; do
  cp "$work/older.iso" "$work/out/menu.iso"
  start_image
  if [ -z "$tmp" ]; then
    echo "FAILED ($signal): no temporary file appeared"; failed=1
  fi
  kill -s "$signal" "$pid"
  wait "$pid" 2>/dev/null
  rc=$?
  left=$(ls -A "$work/out")
  if [ "$left" != "menu.iso" ] || ! cmp -s "$work/out/menu.iso" "$work/older.iso"; then
    echo "FAILED ($signal): left: $left"; failed=1
  else
    echo "ok: SIG$signal (status $rc) left the older image alone and no temporary file"
  fi
done

# SIGKILL cannot be caught: the temporary stays, until the next image.
start_image
kill -s KILL "$pid"
wait "$pid" 2>/dev/null
if [ -z "$tmp" ] || [ ! -e "$tmp" ]; then
  echo "FAILED (KILL): no temporary file was left to sweep"; failed=1
fi
rm "$work/cd/VIDEO.MPG"
"$program" --image "$work/out/menu.iso" --force "$work/cd/plinthr.ini" >/dev/null 2>&1
left=$(ls -A "$work/out")
if [ "$left" != "menu.iso" ] || cmp -s "$work/out/menu.iso" "$work/older.iso"; then
  echo "FAILED (KILL): the next image left: $left"; failed=1
else
  echo "ok: the next image removed what SIGKILL left"
fi

# A file-size limit of 1 MB: the write fails and says so, status 1, and
# neither image nor temporary is left.
rm "$work/out/menu.iso"
truncate -s 3M "$work/cd/VIDEO.MPG"
err=$( (ulimit -f 1024; "$program" --image "$work/out/menu.iso" --force "$work/cd/plinthr.ini") 2>&1 >/dev/null)
rc=$?
left=$(ls -A "$work/out")
if [ "$rc" != 1 ] || [ -n "$left" ] || ! grep -q "not written: cannot write .*: File too large" <<<"$err"; then
  echo "FAILED (file-size limit): status $rc, left: $left, said: $err"; failed=1
else
  echo "ok: a file-size limit fails the image with a message and leaves nothing"
fi
exit "$failed"
