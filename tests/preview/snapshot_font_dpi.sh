#!/usr/bin/env bash
# The menu is drawn as the player draws it on its 96 dots per inch, whatever
# this desktop's font resolution: the picture at 96 and at 144 has the same
# pixels, text and all.
#   snapshot_font_dpi.sh PATH-TO-plinthar-preview PATH-TO-GOLDEN-INI
set -uo pipefail
program=$1
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
cp "$golden" "$work/plinthr.ini"
cd "$work"
for dpi in 96 144; do
  QT_FONT_DPI=$dpi "$program" --snapshot "at$dpi.png" plinthr.ini || { echo "no picture at $dpi"; exit 1; }
done
# Pixels, not bytes: the files may say what resolution they were made at.
differing=$(compare -metric AE at96.png at144.png null: 2>&1)
if [ "$differing" != 0 ]; then
  echo "the pictures at 96 and 144 dots per inch differ in $differing pixels"
  identify at96.png at144.png
  exit 1
fi
echo "the same picture at 96 and 144 dots per inch"
