#!/usr/bin/env bash
# Both programs read through the desktop's accessibility bus, as a screen
# reader reads them: under a virtual X server, in a D-Bus session of the
# test's own with the accessibility bus started in it. Skipped (status 77)
# where the bus or its Python binding is not installed (scripts/setup.sh
# installs them).
#   walk_under_xvfb.sh PATH-TO-plinthar-setup PATH-TO-plinthar-preview GOLDEN-INI
set -euo pipefail
setup=$1
preview=$2
golden=$3
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
# The system's Python, which the binding is installed for.
python=/usr/bin/python3
if [ ! -x "$launcher" ] || ! "$python" -c 'import pyatspi' 2>/dev/null ||
   ! command -v dbus-run-session >/dev/null; then
  echo "at-spi2-core, python3-pyatspi or dbus-daemon is not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"  # the preview's recent menus, not the user's
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi

# A CD folder with a background and a button bitmap for the wizard's pages,
# and the golden menu for the preview.
cd_dir="$work/cd"
mkdir "$cd_dir"
convert -size 200x150 xc:navy BMP3:"$cd_dir/back.bmp"
convert -size 60x20 xc:red BMP3:"$cd_dir/playu.bmp"
cp "$golden" "$cd_dir/plinthr.ini"

export SETUP=$setup PREVIEW=$preview HERE=$here PYTHON=$python CD_DIR=$cd_dir
"$here/../../scripts/with_xvfb.sh" dbus-run-session -- bash -c '
  set -u
  # The accessibility bus and its registry are up before the first program
  # starts, which looks for them once: asked for here, the session bus starts
  # the one launcher, and the registry starts on its first call. With the
  # launcher started by hand beside the wizard, the wizard was now and then
  # never seen on a busy machine.
  address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d " ") || { echo "FAILED: no accessibility bus"; exit 1; }
  dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/registry \
    org.freedesktop.DBus.Peer.Ping >/dev/null || { echo "FAILED: no accessibility registry"; exit 1; }
  status=0
  # run TITLE WALK-ARGUMENTS... -- PROGRAM ARGUMENTS...
  run() {
    local title=$1; shift
    local walk=()
    while [ "$1" != -- ]; do walk+=("$1"); shift; done
    shift
    (cd "$CD_DIR" && exec "$@") 2>"$CD_DIR/../stderr.txt" &
    local pid=$!
    for _ in $(seq 1 300); do
      xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 && break
      sleep 0.1
    done
    # No window manager: the window is given the keyboard by hand.
    xdotool search --onlyvisible --name "$title" windowfocus >/dev/null 2>&1 || true
    # What a program said is shown when its walk fails.
    "$PYTHON" -u "$HERE/walk.py" "${walk[@]}" ||
      { status=1; head -n 20 "$CD_DIR/../stderr.txt" | sed "s/^/  $title: /"; }
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
  }
  run "Setup Wizard" wizard -- "$SETUP" "$CD_DIR"
  run "Caf.* Menu" preview "Installs the program" "Leave – now €" -- "$PREVIEW" plinthr.ini
  run "Menu Preview" start -- "$PREVIEW" absent.ini
  exit $status
' 2>"$work/bus.txt" || { grep -v -e "^dbus-daemon" -e "SpiRegistry daemon" "$work/bus.txt"; exit 1; }
