#!/usr/bin/env bash
# Which plinthr.ini the real program checks when given no FILE: the working
# directory's for the program of the build or of an installation's bin
# directory, the program's own folder's for a copy kept in a CD folder.
#   default_file_rule.sh PATH-TO-plinthar-preview PATH-TO-GOLDEN-INI
set -uo pipefail
program=$1
golden=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$work/cd" "$work/elsewhere" "$work/usr/bin"
cp "$golden" "$work/cd/plinthr.ini"
cp "$program" "$work/cd/plinthar-preview"
cp "$program" "$work/usr/bin/plinthar-preview"
failed=0

# check DIRECTORY PROGRAM STATUS: `PROGRAM --check` run in DIRECTORY
check() {
  local rc
  (cd "$1" && "$2" --check >"$work/out.txt" 2>&1)
  rc=$?
  if [ "$rc" -ne "$3" ]; then
    echo "FAILED: $2 --check in $1 -> $rc (expected $3)"; cat "$work/out.txt"; failed=1
  else
    echo "ok: $2 --check in $1 -> $rc"
  fi
}

# 2: no menu file where it looks; 1: the golden menu, whose bitmaps are missing.
check "$work/elsewhere" "$program" 2
check "$work/cd" "$program" 1
check "$work/elsewhere" "$work/usr/bin/plinthar-preview" 2
check "$work/cd" "$work/usr/bin/plinthar-preview" 1
check "$work/elsewhere" "$work/cd/plinthar-preview" 1
exit "$failed"
