#!/usr/bin/env bash
# Starts the real preview under a virtual X server on a copy of a golden menu
# file (its caption changed to plain ASCII for xwininfo) whose bitmaps are not
# there, and checks that its window appears with the file's caption, at the
# size of the stand-in background plus the status line, in the bottom left
# corner that line 4 asks for.
#   window_under_xvfb.sh PATH-TO-plinthar-preview PATH-TO-GOLDEN-INI
set -euo pipefail
program=$1
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
LC_ALL=C sed '2s/.*/Preview Test\r/' "$golden" >"$work/plinthr.ini"
cd "$work"
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  "'"$program"'" 2>"$PWD/stderr.txt" &
  pid=$!
  caption="Preview Test"
  info=""
  for _ in $(seq 1 150); do
    if ! kill -0 $pid 2>/dev/null; then
      echo "the preview ended before its window appeared"; cat "$PWD/stderr.txt"; exit 1
    fi
    if info=$(xwininfo -name "$caption" 2>/dev/null) && echo "$info" | grep -q "upper-left Y:  480"; then break; fi
    info=""
    sleep 0.1
  done
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  if [ -z "$info" ]; then
    echo "no window captioned \"$caption\" in place; windows seen:"; xwininfo -root -tree | grep "\"" || true
    exit 1
  fi
  echo "$info" | grep -E "Absolute|Width|Height|Map State"
  # A 320 x 240 stand-in background and a status line of 48 pixels, at the
  # bottom left of a screen without a window manager.
  echo "$info" | grep -q "Width: 320" && echo "$info" | grep -q "Height: 288" &&
    echo "$info" | grep -q "Absolute upper-left X:  0" &&
    echo "$info" | grep -q "Map State: IsViewable" || { echo "wrong size, place or state"; exit 1; }
  echo "window shown: $caption"
'
