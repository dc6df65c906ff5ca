#!/usr/bin/env bash
# Both programs' command-line manners, run for real without a display: each
# row gives the arguments and what standard output, standard error and the
# exit status must be.
#   command_line_table.sh PATH-TO-plinthar-setup PATH-TO-plinthar-preview GOLDEN-INI VERSION
set -uo pipefail
setup=$1
preview=$2
golden=$3
version=$4  # as the project declares it
work=$(cd "$(mktemp -d)" && pwd -P)  # as the programs name it
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
# Each menu in a folder of its own: the check looks over the whole folder of
# its file.
mkdir "$work/plain" "$work/other"
cd "$work/plain"
cp "$golden" plinthr.ini
latin1=$'../Men\xfc'  # "Menü" in Latin-1, which UTF-8 cannot spell
mkdir "$latin1"
cp "$golden" "$latin1/plinthr.ini"
latin1_file=$'../other/caf\xe9.ini'
cp "$golden" "$latin1_file"
failed=0

# What an output must be: "" empty; "=TEXT" exactly TEXT (a newline ends
# it); "~REGEX" a line that matches; "png" a PNG picture; "*" anything.
matches() {
  local want=$1 file=$2
  case "$want" in
    "") [ ! -s "$file" ] ;;
    "*") true ;;
    png) [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ;;
    =*) [ "$(cat "$file"; echo x)" = "${want#=}"$'\n'x ] ;;
    "~"*) grep -qE -- "${want#\~}" "$file" ;;
  esac
}

# row STATUS STDOUT STDERR PROGRAM ARGS...
row() {
  local status=$1 out=$2 err=$3 program=$4 rc
  shift 4
  "$program" "$@" >out.bin 2>err.txt
  rc=$?
  if [ "$rc" -ne "$status" ] || ! matches "$out" out.bin || ! matches "$err" err.txt; then
    echo "FAILED: $(basename "$program") $* -> status $rc (expected $status)"
    echo "stdout:"; head -c 2000 out.bin; echo "stderr:"; cat err.txt
    failed=1
  else
    echo "ok: $(basename "$program") $* -> $rc"
  fi
}

try_setup="Try 'plinthar-setup --help'."
try_preview="Try 'plinthar-preview --help'."
no_display="~^plinthar-setup: cannot open its window: no display is set"

# The full usage on --help only, to standard output.
row 0 "~^Usage: plinthar-setup " "" "$setup" --help
row 0 "~^Usage: plinthar-preview " "" "$preview" --help
# A mistake: one line naming it, one pointing to --help, status 2.
row 2 "" "=plinthar-setup: unknown option '--bogus'"$'\n'"$try_setup" "$setup" --bogus
row 2 "" "=plinthar-preview: unknown option '--bogus'"$'\n'"$try_preview" "$preview" --bogus
row 2 "" "=plinthar-setup: unknown option '-help' (a long option begins with two dashes)"$'\n'"$try_setup" "$setup" -help
row 2 "" "=plinthar-preview: unknown option '-check' (a long option begins with two dashes)"$'\n'"$try_preview" "$preview" -check
row 2 "" "=plinthar-setup: no such folder: absent"$'\n'"$try_setup" "$setup" absent
row 2 "" "=plinthar-preview: missing value after '--snapshot'"$'\n'"$try_preview" "$preview" --snapshot
# The value joined with "=" or after the option. The wizard, given what it
# accepts, goes on to want a display: status 1 says the arguments passed.
row 1 "" "$no_display" "$setup" --edit=plinthr.ini
row 1 "" "$no_display" "$setup" --edit plinthr.ini
row 2 "" "=plinthar-setup: no such folder: $work/plain/absent"$'\n'"$try_setup" "$setup" --edit=absent/plinthr.ini
row 0 "" "" "$preview" --snapshot=joined.png
[ -s joined.png ] || { echo "FAILED: --snapshot=joined.png wrote nothing"; failed=1; }
# "-" is standard output.
row 0 png "" "$preview" --snapshot - plinthr.ini
# The check's findings on standard output; a file it cannot read is an error.
row 1 "~^5 problems in 1 menu \(plinthr\.ini\); none on the disc\.$" "" "$preview" --check
row 2 "" "=plinthar-preview: $work/plain/absent.ini cannot be read: No such file or directory" "$preview" --check absent.ini
# Names in Latin-1 are opened: the folder, a file in it, a file named so.
row 1 "" "$no_display" "$setup" "$latin1"
row 1 "" "$no_display" "$setup" --edit "$latin1/plinthr.ini"
row 1 "~^5 problems in 1 menu \(plinthr\.ini\); none on the disc\.$" "" "$preview" --check "$latin1/plinthr.ini"
row 1 "~ problems in 1 menu " "" "$preview" --check "$latin1_file"
row 0 "" "" "$preview" --snapshot "$latin1/menu.png" "$latin1/plinthr.ini"
[ -s "$latin1/menu.png" ] || { echo "FAILED: no picture in the Latin-1 folder"; failed=1; }

# A CD folder stands for its plinthr.ini in every mode, the window's too, as
# the advice without a display has it.
row 1 "~^5 problems in 1 menu \(plinthr\.ini\); none on the disc\.$" "" "$preview" --check "$work/plain"
row 1 "~^5 problems in 1 menu \(plinthr\.ini\); none on the disc\.$" "" "$preview" --check .
row 0 "" "" "$preview" --snapshot folder.png "$work/plain"
[ -s folder.png ] || { echo "FAILED: --snapshot of a folder wrote nothing"; failed=1; }
row 2 "" "=plinthar-preview: $work/other/plinthr.ini cannot be read: No such file or directory" "$preview" --image o.iso "$work/other"
# --copy-to: refused by the check before anything is copied; its options.
mkdir "$work/stick"
row 2 "" "=plinthar-preview: $work/other/plinthr.ini cannot be read: No such file or directory" "$preview" --copy-to "$work/stick" "$work/other"
row 1 "*" "~^plinthar-preview: nothing copied to $work/stick: " "$preview" --copy-to "$work/stick" "$work/plain"
[ -z "$(ls -A "$work/stick")" ] || { echo "FAILED: a refused --copy-to copied something"; failed=1; }
row 2 "" "=plinthar-preview: --copy-to takes only --autorun and --force"$'\n'"$try_preview" "$preview" --copy-to "$work/stick" --label L
row 1 "" "~^    xvfb-run -a plinthar-preview \[CD-FOLDER\]$" "$preview" "$work/plain"
row 1 "" "~^    xvfb-run -a plinthar-preview \[CD-FOLDER\]$" "$preview" --arrange "$work/plain"

# --version: the version, its copyright and its licence.
licence=$'Copyright (c) 2026 The Plinthar Graphic developers\nMIT License: free to use, copy, change and share, without warranty.'
row 0 "=Plinthar Graphic Setup Wizard $version"$'\n'"$licence" "" "$setup" --version
row 0 "=Plinthar Graphic Menu Preview $version"$'\n'"$licence" "" "$preview" --version

# Standard output that cannot take the answer (a full disk): a failure, said
# on standard error; a report that cannot be written fails the check's run.
full() {
  local status=$1 rc
  shift
  "$@" >/dev/full 2>err.txt
  rc=$?
  if [ "$rc" -ne "$status" ] ||
     [ "$(cat err.txt)" != "$(basename "$1"): write error: No space left on device" ]; then
    echo "FAILED: $(basename "$1") ${*:2} >/dev/full -> status $rc (expected $status)"; cat err.txt
    failed=1
  else
    echo "ok: $(basename "$1") ${*:2} >/dev/full -> $rc"
  fi
}
full 1 "$setup" --help
full 1 "$setup" --version
full 1 "$preview" --help
full 1 "$preview" --version
full 2 "$preview" --check
# Closed by the caller with nothing to say there, nothing is lost.
"$setup" --bogus >&- 2>/dev/null
[ $? -eq 2 ] || { echo "FAILED: plinthar-setup --bogus with standard output closed"; failed=1; }

# Every path keeps its bytes, in every mode, whether it comes from an
# argument or from a working directory named in Latin-1.
made() {  # made FILE: the file exists under exactly those bytes
  [ -s "$1" ] || { echo "FAILED: nothing written as $(printf %q "$1")"; ls -b "$(dirname "$1")"; failed=1; }
}
image_name=$'im\xe9.iso'
picture_name=$'sn\xe9.png'
# The windows, offscreen: they open on the file and end once drawn. A menu
# the wizard could not read would stop it at a question instead.
windowed=(env QT_QPA_PLATFORM=offscreen PLINTHAR_EXIT_AFTER_EXPOSE=1 timeout 20)
five="~^5 problems in 1 menu \(plinthr\.ini\); none on the disc\.$"
(
  cd "$latin1" || exit 1
  # Checked before anything is written here, which the check would find.
  row 1 "$five" "" "$preview" --check
  row 1 "$five" "" "$preview" --check plinthr.ini
  row 1 "$five" "" "$preview" --check ./plinthr.ini
  row 1 "$five" "" "$preview" --check --disc=cd74 "$PWD/plinthr.ini"
  row 0 "" "" "${windowed[@]}" "$setup"
  row 0 "" "" "${windowed[@]}" "$setup" --edit
  row 0 "" "" "${windowed[@]}" "$setup" --edit ./plinthr.ini
  row 0 "" "" "${windowed[@]}" "$preview"
  row 0 "" "" "${windowed[@]}" "$preview" --arrange plinthr.ini
  row 0 "" "" "$preview" --snapshot "$picture_name"
  made "$picture_name"
  # A name the disc cannot hold fails the image that would lack it: gone
  # again before the images below.
  rm -f "$picture_name"
  row 0 "~^Wrote .*: [0-9,]+ bytes" "" "$preview" --image "$image_name" --force ./plinthr.ini
  made "$image_name"
  rm -f "$image_name"
  exit "$failed"
) || failed=1
row 0 "" "" "${windowed[@]}" "$setup" --edit "$latin1_file" "$latin1"
row 0 "" "" "${windowed[@]}" "$setup" --edit=plinthr.ini "$latin1"
row 0 "~^Wrote " "" "$preview" --image "$image_name" --force
made "$image_name"
row 0 "~^Wrote " "" "$preview" --image="../other/$image_name" --label=L --force "$latin1/plinthr.ini"
made "../other/$image_name"
row 0 "" "" "$preview" --snapshot="$latin1/$picture_name" "$latin1/plinthr.ini"
made "$latin1/$picture_name"
exit "$failed"
