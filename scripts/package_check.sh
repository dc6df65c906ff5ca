#!/usr/bin/env bash
# Builds the Debian package from a finished build, twice, for the same
# bytes; checks the files and the dependencies it declares, its version, and
# what lintian finds; installs it into a temporary root and starts the
# installed wizard there: --version, then its window under a virtual X server
# on a CD folder.
#   scripts/package_check.sh [--hardened] BUILD-DIR VERSION PROGRAM...
# --hardened: the build has the distribution's hardening flags, and lintian
# must find every program hardened.
set -euo pipefail
hardened=0
if [ "${1:-}" = --hardened ]; then hardened=1; shift; fi
build=$1
version=$2
shift 2
programs=("$@")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package check: $*" >&2; exit 1; }

# package NAME: the .deb made into $work/NAME.
package() {
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/$1" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
  local debs=("$work/$1"/*.deb)
  [ -f "${debs[0]}" ] || fail "cpack made no .deb"
  echo "${debs[0]}"
}
deb=$(package out)
echo "built $(basename "$deb")"

# Reproducible: made again a moment later, the package has the same bytes,
# every file dated by the last commit (cpack takes SOURCE_DATE_EPOCH from it
# unless it is set).
sleep 1
again=$(package again)
cmp -s "$deb" "$again" || fail "two packages of the same build differ: the package is not reproducible"
source_dir=$(sed -n 's/^set(CPACK_PLINTHAR_SOURCE_DIR "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
if epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null)}; then
  stamp=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M')
  dated=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv | awk '{print $4, $5}' | sort -u)
  [ "$dated" = "$stamp" ] || fail "the package's files are dated $dated, not by the last commit ($stamp)"
  echo "reproducible: two packages alike, every file dated $stamp"
else
  echo "reproducible: two packages alike (no git: the file times are not compared)"
fi
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
  fail "the package's version is $(dpkg-deb -f "$deb" Version), not $version"

# The files: every program with its desktop entry, manual page and metainfo,
# the icon, the licence and the changelog.
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files"
expected=(./usr/share/icons/hicolor/48x48/apps/plinthar-graphic.png
          ./usr/share/icons/hicolor/256x256/apps/plinthar-graphic.png
          ./usr/share/doc/plinthar-graphic/copyright
          ./usr/share/doc/plinthar-graphic/changelog.gz)
for program in "${programs[@]}"; do
  expected+=("./usr/bin/$program" "./usr/share/applications/$program.desktop"
             "./usr/share/man/man1/$program.1.gz"
             "./usr/share/metainfo/invalid.plinthar.${program#plinthar-}.metainfo.xml")
done
# The preview's sample menu (File > Open Sample...).
if [[ " ${programs[*]} " == *" plinthar-preview "* ]]; then
  expected+=(./usr/share/plinthar-graphic/sample/plinthr.ini ./usr/share/plinthar-graphic/sample/back.bmp)
fi
for file in "${expected[@]}"; do
  grep -qxF "$file" "$work/files" || { cat "$work/files"; fail "the package lacks $file"; }
done
# The image writer that the preview's --image starts, beside its toolkit module.
if [[ " ${programs[*]} " == *" plinthar-preview "* ]]; then
  grep -q "/plinthar-graphic/preview/plinthar-image-writer$" "$work/files" ||
    { cat "$work/files"; fail "the package lacks the image writer"; }
fi
echo "lists ${#expected[@]} expected files"

# The dependencies: the toolkit's libraries found in the programs, and what
# they load at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 qt6-qpa-plugins fonts-liberation; do
  grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
echo "depends on: $depends"

# What a distribution's package checker finds: any error or warning fails.
# Skipped, and said so, where lintian is not installed (scripts/setup.sh
# installs it).
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt"; fail "lintian finds errors or warnings in the package"; }
  echo "lintian: no errors or warnings"
  # Built with the distribution's flags, no program lacks its hardening
  # (fortified functions, bind-now, relro, PIE, the stack protector).
  if [ "$hardened" = 1 ]; then
    if grep -E ': hardening-' "$work/lintian.txt"; then
      fail "lintian finds programs without their hardening"
    fi
    echo "lintian: every program hardened"
  fi
else
  echo "lintian is not installed: its check is skipped"
fi

root="$work/root"
dpkg -x "$deb" "$root"
# Built with the distribution's flags, whose file prefix map makes the
# compiler's paths relative, neither the package nor the programs as built,
# before stripping (their debug information makes the build ID the package
# keeps), hold the path of the sources: a checkout elsewhere makes the same
# package.
if [ "$hardened" = 1 ]; then
  built=()
  for program in "${programs[@]}"; do
    built+=("$(find "$build" -maxdepth 2 -type f -name "$program" -perm -u+x | head -n 1)")
  done
  if held=$(grep -rlF -- "$source_dir" "$root" "${built[@]}"); then
    fail "these hold the path of the sources, so another checkout's package would differ: $held"
  fi
  echo "reproducible: no program holds the path of the sources"
fi
wizard="$root/usr/bin/plinthar-setup"
said=$("$wizard" --version | head -n 1)
[ "$said" = "Plinthar Graphic Setup Wizard $version" ] || fail "--version said: $said"
echo "installed wizard: $said"
# Its copyright as the licence states it.
copyright=$(grep -m 1 '^Copyright ' "$source_dir/LICENSE")
[ "$("$wizard" --version | sed -n 2p)" = "$copyright" ] ||
  fail "--version's copyright is not the licence's: $("$wizard" --version | sed -n 2p)"

# Every installed program answers --help, without a display.
for program in "${programs[@]}"; do
  env -u DISPLAY "$root/usr/bin/$program" --help >"$work/help.txt" 2>&1 ||
    { cat "$work/help.txt"; fail "the installed $program did not answer --help"; }
done

# Every desktop entry starts a program the package installs.
for entry in "$root"/usr/share/applications/*.desktop; do
  grep '^Exec=' "$entry" | sed 's/^Exec=//; s/ .*//' | while read -r command; do
    [ -x "$root/usr/bin/$command" ] || fail "$(basename "$entry") starts $command, not installed"
  done
done
gzip -t "$root"/usr/share/man/man1/*.1.gz

# The installed wizard opens its window on a CD folder given on the command
# line, and leaves nothing in that folder by starting.
cd_dir="$work/My CD"
mkdir "$cd_dir"
printf 'BM' >"$cd_dir/back.bmp"
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
export WIZARD="$wizard" CD_DIR="$cd_dir"
"$here/with_xvfb.sh" bash -c '
  set -u
  cd /
  "$WIZARD" "$CD_DIR" 2>"$CD_DIR/../stderr.txt" &
  pid=$!
  for _ in $(seq 1 150); do
    if ! kill -0 $pid 2>/dev/null; then
      echo "the installed wizard ended before its window appeared"; cat "$CD_DIR/../stderr.txt"
      exit 1
    fi
    if xwininfo -name "Setup Wizard - Step 0 of 12" >/dev/null 2>&1; then
      kill $pid; wait $pid 2>/dev/null; exit 0
    fi
    sleep 0.1
  done
  kill $pid; echo "the installed wizard showed no window"; exit 1
' || fail "the installed wizard did not start"
[ "$(ls -A "$cd_dir")" = "back.bmp" ] || fail "starting left files in the CD folder: $(ls -A "$cd_dir")"
[ ! -s "$work/stderr.txt" ] || { cat "$work/stderr.txt"; fail "the installed wizard wrote to stderr"; }
echo "the installed wizard opened its window"

# The installed preview finds the module that holds its window and picture:
# the golden menu's picture, without a display.
if [ -x "$root/usr/bin/plinthar-preview" ]; then
  env -u DISPLAY "$root/usr/bin/plinthar-preview" --snapshot "$work/menu.png" \
    "$source_dir/tests/data/finish_three_buttons.ini" >"$work/snapshot.txt" 2>&1 &&
    [ -s "$work/menu.png" ] ||
    { cat "$work/snapshot.txt"; fail "the installed preview drew no picture"; }
  echo "the installed preview drew a picture through its module"
fi
