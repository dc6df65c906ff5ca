#!/usr/bin/env bash
# The menu is drawn as the player draws it on its 96 dots per inch, whatever
# this desktop's font resolution or theme: the picture at 96 and at 144, and
# under a dark theme with a font of its own, has the same pixels, text and
# all.
#   snapshot_font_dpi.sh PATH-TO-plinthar-preview PATH-TO-GOLDEN-INI
set -uo pipefail
program=$1
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
cp "$golden" "$work/plinthr.ini"
cd "$work"
mkdir -p config/qt6ct
printf '%s\n' '[Appearance]' 'color_scheme_path=/usr/share/qt6ct/colors/darker.conf' \
  'custom_palette=true' '[Fonts]' 'general="DejaVu Serif,11,-1,5,50,0,0,0,0,0"' >config/qt6ct/qt6ct.conf
picture() {  # picture NAME ENVIRONMENT...
  local name=$1
  shift
  env "$@" "$program" --snapshot "$name.png" plinthr.ini || { echo "no picture $name"; exit 1; }
}
picture at96 QT_FONT_DPI=96
picture at144 QT_FONT_DPI=144
picture themed QT_FONT_DPI=144 QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config"
failed=0
for other in at144 themed; do
  # Pixels, not bytes: the files may say what resolution they were made at.
  differing=$(compare -metric AE at96.png "$other.png" null: 2>&1)
  if [ "$differing" != 0 ]; then
    echo "the pictures at96 and $other differ in $differing pixels"
    identify at96.png "$other.png"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "the same picture at 96 and 144 dots per inch and under a theme"
exit "$failed"
