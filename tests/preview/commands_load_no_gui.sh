#!/usr/bin/env bash
# The commands without a window start no GUI toolkit: the dynamic loader's
# own log of the files it opens (LD_DEBUG=files) names Qt Core for each of
# them, and never Qt Gui or Qt Widgets. The picture, which draws, is the
# control: its log names Qt Gui, so a log that misses it would show. The
# image's writer, a process of its own, loads no Qt at all.
#   commands_load_no_gui.sh PATH-TO-plinthar-preview PATH-TO-GOLDEN-INI
set -uo pipefail
program=$1
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir "$work/cd"
cp "$golden" "$work/cd/plinthr.ini"
ini="$work/cd/plinthr.ini"
failed=0

# run NAME STATUS GUI ARGS...: the program's status is STATUS, and Qt Gui is
# loaded (GUI=yes) or not (no).
run() {
  local name=$1 status=$2 gui=$3 rc log problem=""
  shift 3
  rm -f "$work"/ld.*
  LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" "$program" "$@" >"$work/out.txt" 2>"$work/err.txt"
  rc=$?
  log=$(cat "$work"/ld.* 2>/dev/null)
  [ "$rc" -eq "$status" ] || problem="status $rc, not $status: $(cat "$work/err.txt")"
  grep -q "file=libQt6Core\.so" <<<"$log" || problem="${problem:-no Qt Core in the log of the loader}"
  if [ "$gui" = no ]; then
    loaded=$(grep -o "file=libQt6\(Gui\|Widgets\|XcbQpa\|DBus\)[^ ]*" <<<"$log" | sort -u | tr '\n' ' ')
    [ -z "$loaded" ] || problem="${problem:-loaded $loaded}"
  else
    grep -q "file=libQt6Gui\.so" <<<"$log" || problem="${problem:-the picture loaded no Qt Gui}"
  fi
  if [ -n "$problem" ]; then
    echo "FAILED: $name: $problem"; failed=1
  else
    echo "ok: $name (Qt Gui loaded: $gui)"
  fi
}

# The golden menu's bitmaps are not on this CD: the check finds problems (1);
# the image and the burn are forced.
run "--check" 1 no --check "$ini"
run "--image" 0 no --image "$work/menu.iso" --force "$ini"
# The image itself is made by a writer of its own, which loads no Qt at all.
writer_log=$(grep -l "plinthar-image-writer" "$work"/ld.* 2>/dev/null | head -1)
if [ -z "$writer_log" ]; then
  echo "FAILED: --image started no image writer"; failed=1
elif grep -q "file=libQt6" "$writer_log"; then
  echo "FAILED: the image writer loaded $(grep -o "file=libQt6[^ ]*" "$writer_log" | sort -u | tr '\n' ' ')"
  failed=1
else
  echo "ok: the image writer loads no Qt"
fi
run "--burn" 0 no --burn --drive "stdio:$work/disc.bin" --no-verify --force "$ini"
run "--help" 0 no --help
run "--snapshot" 0 yes --snapshot "$work/menu.png" "$ini"
# The window, offscreen until its first frame: the menu bar's chevron is the
# program's own drawing, so no image plugin (nor the SVG library one of them
# pulls in) is loaded to read a file of the style's.
rm -f "$work"/ld.*
QT_QPA_PLATFORM=offscreen PLINTHAR_EXIT_AFTER_EXPOSE=1 LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" \
  timeout 20 "$program" "$ini" >/dev/null 2>"$work/err.txt"
plugins=$(cat "$work"/ld.* 2>/dev/null | grep -o "file=[^ ]*\(imageformats/[^ ]*\|libQt6Svg[^ ]*\)" | sort -u | tr '\n' ' ')
if [ -n "$plugins" ]; then
  echo "FAILED: the window loaded $plugins"; failed=1
else
  echo "ok: the window loads no image plugin"
fi
[ -s "$work/menu.iso" ] || { echo "FAILED: no image written"; failed=1; }
[ -s "$work/disc.bin" ] || { echo "FAILED: nothing burnt"; failed=1; }
exit "$failed"
