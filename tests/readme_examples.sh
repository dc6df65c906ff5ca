#!/usr/bin/env bash
# The README's examples on the demo CD: their commands run as they stand, from
# a build folder laid out as the README's, and their output compared with
# the README's text (a "/…/" there stands for the folder above build/).
#   readme_examples.sh README.md PATH-TO-make-demo-cd PATH-TO-plinthar-preview
set -uo pipefail
readme=$1
make_demo=$2
preview_dir=$(cd "$(dirname "$3")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$work/build"
"$make_demo" --example-menu "$work/build/demo-cd" || { echo "FAILED: make-demo-cd"; exit 1; }
# The preview of this build, where the README's ../preview/ finds it.
ln -s "$preview_dir" "$work/build/preview"
failed=0

# The example blocks: the indented blocks that begin with a command, from
# "Example on the demo CD" to the next paragraph that starts "The check".
block=$(awk '/^Example on the demo CD/ {on=1} on && /^The check/ {exit}
  on && /^    \$ / {inblock=1} on && !/^    / {inblock=0}
  inblock {print substr($0, 5)}' "$readme")
[ -n "$block" ] || { echo "FAILED: no example block in $readme"; exit 1; }

# Runs the block's commands in one shell, each command's output after it.
script="$work/script.sh"
: >"$script"
while IFS= read -r line; do
  case $line in
    # The status of the command before survives the echo of this one.
    '$ '*) printf 'rc=$?; printf "%%s\\n" %q; (exit $rc); %s\n' "$line" "${line#\$ }" >>"$script" ;;
  esac
done <<<"$block"
actual=$(cd "$work" && bash "$script" 2>&1 | sed "s|$work/|/…/|g")
if [ "$actual" != "$block" ]; then
  echo "FAILED: the README's example gives another output"
  diff <(echo "$block") <(echo "$actual")
  failed=1
else
  echo "ok: the example blocks"
fi

# The picture the README names.
(cd "$work/build/demo-cd" && ../preview/plinthar-preview --snapshot menu.png) &&
  head -c 8 "$work/build/demo-cd/menu.png" | grep -q PNG ||
  { echo "FAILED: --snapshot menu.png wrote no PNG"; failed=1; }
exit "$failed"
