#!/usr/bin/env bash
# Starts the real preview under a virtual X server on a copy of a golden menu
# file (its caption changed to plain ASCII for xwininfo) whose bitmaps are not
# there, and checks that its window appears with the file's caption, at the
# size of the stand-in background plus the menu bar and the status line, in
# the corner that line 4 asks for: bare, and under a window manager, which
# places a new window itself unless the window asks for its place.
#   window_under_xvfb.sh PATH-TO-plinthar-preview PATH-TO-GOLDEN-INI
set -euo pipefail
program=$1
golden=$2
# A virtual X server of its own, whatever else starts one at the same time.
xvfb=$(cd "$(dirname "$0")/../.." && pwd)/scripts/with_xvfb.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"  # the recent menus go here, not to the user's
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi

# corner POSITION [WINDOW-MANAGER]: the window's client area as "X Y WIDTH HEIGHT".
corner() {
  LC_ALL=C sed "2s/.*/Preview Test\r/; 4s/.*/$1\r/" "$golden" >plinthr.ini
  PROGRAM=$program MANAGER=${2:-} "$xvfb" bash -c '
    set -u
    if [ -n "$MANAGER" ]; then
      # It announces itself on the root window before it has read its
      # configuration and taken over the screen, where a window mapped in
      # between may stay unmapped; the command it runs once started comes
      # after both.
      rm -f "$PWD/manager-ready"
      "$MANAGER" --startup "touch $PWD/manager-ready" >/dev/null 2>&1 &
      deadline=$((SECONDS + 30))
      until [ -e "$PWD/manager-ready" ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    fi
    "$PROGRAM" 2>"$PWD/stderr.txt" &
    pid=$!
    last=""
    for _ in $(seq 1 200); do
      if ! kill -0 $pid 2>/dev/null; then
        echo "the preview ended before its window appeared" >&2; cat "$PWD/stderr.txt" >&2; exit 1
      fi
      if info=$(xwininfo -name "Preview Test" 2>/dev/null) && grep -q IsViewable <<<"$info"; then
        now=$(awk "/Absolute upper-left X/ {x=\$NF} /Absolute upper-left Y/ {y=\$NF}
                   /Width:/ {w=\$NF} /Height:/ {h=\$NF} END {print x, y, w, h}" <<<"$info")
        # Settled: the same place twice, a tenth of a second apart.
        [ "$now" = "$last" ] && break
        last=$now
      fi
      sleep 0.1
    done
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
    echo "$last"
  '
}

failed=0
# check WHAT ACTUAL CONDITION: CONDITION is an awk expression over x y w h.
check() {
  if [ -n "$2" ] && awk -v c="$2" "{ x=\$1; y=\$2; w=\$3; h=\$4; exit !($3) }" <<<"$2"; then
    echo "ok: $1 at $2"
  else
    echo "FAILED: $1: window at \"$2\" (x y width height)"; failed=1
  fi
}

# A 320 x 240 stand-in background, a menu bar of one line and a status line
# of 48 pixels.
size='w == 320 && h > 288 && h < 330'
# Without a window manager the client area is the window.
check "bottom left, bare" "$(corner 3)" "$size && x == 0 && y + h == 768"
if command -v openbox >/dev/null; then
  # Under one, the frame is at the corner: the client area just inside it.
  check "top left, framed" "$(corner 1 openbox)" "$size && x > 0 && x < 16 && y > 0 && y < 64"
  check "bottom right, framed" "$(corner 4 openbox)" \
    "$size && x + w < 1024 && x + w > 1000 && y + h < 768 && y + h > 740"
else
  echo "openbox is not installed: the places under a window manager are not checked"
fi
exit "$failed"
