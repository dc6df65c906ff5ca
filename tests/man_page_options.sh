#!/usr/bin/env bash
# Each program's manual page documents every option its --help lists, and no
# option that --help does not: the options named in the tags of the page's
# OPTIONS section against those of the usage's option lines.
#   man_page_options.sh PROGRAM MANUAL-PAGE [PROGRAM MANUAL-PAGE ...]
set -uo pipefail
failed=0

# The options of --help: the lines that start with two spaces and a dash.
help_options() {
  env -u DISPLAY "$1" --help | grep -E '^  -' | grep -oE -- '(^|[ ,])--?[A-Za-z][A-Za-z-]*' |
    sed 's/^[ ,]*//' | sort -u
}

# The options of the page: each tag line after ".TP" in OPTIONS, with the
# roff escapes for dashes and fonts taken out.
page_options() {
  awk '/^\.SH / { in_options = ($2 == "OPTIONS") } in_options && tag { print; tag = 0 }
       in_options && /^\.TP/ { tag = 1 }' "$1" |
    sed -e 's/\\-/-/g' -e 's/\\f[A-Z]//g' -e 's/"/ /g' |
    grep -oE -- '(^|[ ,])--?[A-Za-z][A-Za-z-]*' | sed 's/^[ ,]*//' | sort -u
}

while [ $# -ge 2 ]; do
  program=$1 page=$2
  shift 2
  name=$(basename "$program")
  listed=$(help_options "$program")
  documented=$(page_options "$page")
  [ -n "$listed" ] || { echo "FAILED: $name --help lists no options"; failed=1; continue; }
  missing=$(comm -23 <(echo "$listed") <(echo "$documented"))
  stale=$(comm -13 <(echo "$listed") <(echo "$documented"))
  if [ -n "$missing" ]; then
    echo "FAILED: $(basename "$page") lacks what $name --help lists:" $missing
    failed=1
  fi
  if [ -n "$stale" ]; then
    echo "FAILED: $(basename "$page") documents what $name --help does not list:" $stale
    failed=1
  fi
  [ -z "$missing$stale" ] && echo "ok: $(basename "$page") documents $name's options:" $listed
done
exit "$failed"
