#!/usr/bin/env bash
# Starts the real wizard under a virtual X server, from a CD folder of its
# own, and checks that its window appears with the Welcome page's caption at
# the size and place that start-up gives it on a 1024 x 768 screen.
#   window_under_xvfb.sh PATH-TO-plinthar-setup
set -euo pipefail
program=$1
# A virtual X server of its own, whatever else starts one at the same time.
xvfb=$(cd "$(dirname "$0")/../.." && pwd)/scripts/with_xvfb.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/plinthar-setup"
printf 'BM' > "$work/back.bmp"
cd "$work"
# Under the sanitizers, the X keyboard library's own use of strndup trips the
# strict string check: it is not this program's code.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi

"$xvfb" bash -c '
  set -u
  ./plinthar-setup 2>"$PWD/stderr.txt" &
  pid=$!
  caption="Setup Wizard - Step 0 of 12"
  info=""
  # A deadline, not a count of polls: a loaded machine may take a while.
  deadline=$((SECONDS + 45))
  while [ $SECONDS -lt $deadline ]; do
    if ! kill -0 $pid 2>/dev/null; then
      echo "the wizard ended before its window appeared"; cat "$PWD/stderr.txt"; exit 1
    fi
    # The name appears before the window is mapped: read it once it is shown.
    if info=$(xwininfo -name "$caption" 2>/dev/null) &&
       echo "$info" | grep -q "Map State: IsViewable"; then break; fi
    info=""
    sleep 0.1
  done
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  if [ -z "$info" ]; then
    echo "no viewable window captioned \"$caption\"; windows seen:"
    xwininfo -root -tree | grep "\"" || true
    xwininfo -name "$caption" 2>/dev/null | grep "Map State" || true
    exit 1
  fi
  echo "$info" | grep -E "Absolute|Width|Height|Map State"
  # 96 dots per inch: 15 twips per pixel, a window of 5175 x 5295 twips at a
  # quarter of the free space.
  echo "$info" | grep -q "Width: 345" && echo "$info" | grep -q "Height: 353" &&
    echo "$info" | grep -q "Absolute upper-left X:  170" &&
    echo "$info" | grep -q "Absolute upper-left Y:  104" &&
    echo "$info" | grep -q "Map State: IsViewable" || { echo "wrong size, place or state"; exit 1; }
  echo "window shown: $caption"
'
