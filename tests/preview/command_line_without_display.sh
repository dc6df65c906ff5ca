#!/usr/bin/env bash
# The real program's options without a display: help, an unknown option, the
# check and the picture, each with its exit status and where its text goes.
#   command_line_without_display.sh PATH-TO-plinthar-preview PATH-TO-GOLDEN-INI
set -uo pipefail
program=$1
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
cp "$golden" "$work/plinthr.ini"
cd "$work"
failed=0

# expect STATUS STDOUT-PATTERN STDERR-PATTERN ARGS... (an empty pattern is not looked for)
expect() {
  local status=$1 out=$2 err=$3 rc
  shift 3
  "$program" "$@" >out.txt 2>err.txt
  rc=$?
  if [ "$rc" -ne "$status" ] || { [ -n "$out" ] && ! grep -q -- "$out" out.txt; } ||
     { [ -n "$err" ] && ! grep -q -- "$err" err.txt; }; then
    echo "FAILED: $* -> status $rc (expected $status)"; echo "stdout:"; cat out.txt; echo "stderr:"; cat err.txt
    failed=1
  else
    echo "ok: $* -> $rc"
  fi
}

expect 0 "^Usage: " "" --help
expect 0 "^Plinthar Graphic Menu Preview [0-9.]*$" "" --version
expect 2 "" "^plinthar-preview: unknown option '--bogus'$" --bogus
# The golden menu's four bitmaps are not here, nor its program on the CD.
expect 1 '^plinthr.ini: background bitmap "back.bmp" is missing$' "" --check
expect 1 "^5 problems in 1 menu (plinthr.ini); none on the disc\.$" "" --check plinthr.ini
expect 2 "" "^plinthar-preview: .*/absent.ini cannot be read: No such file or directory$" --check absent.ini
expect 0 "" "" --snapshot menu.png
# Without an option the preview wants a display, and says so.
expect 1 "" "^plinthar-preview: cannot open its window: no display is set" plinthr.ini
[ -s menu.png ] && head -c 8 menu.png | grep -q PNG || { echo "FAILED: no PNG written"; failed=1; }
exit "$failed"
