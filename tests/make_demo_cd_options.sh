#!/usr/bin/env bash
# make-demo-cd's options: help is printed once, to standard output; a mistake
# is one line naming it and a hint; neither writes a folder named after it.
#   make_demo_cd_options.sh PATH-TO-make-demo-cd VERSION
set -u
maker=$1
version=$2  # as the project declares it
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAILED: $*"; exit 1; }

out=$("$maker" --help) || fail "--help exits with $?"
[[ $out == "Usage: make-demo-cd [--example-menu] FOLDER"$'\n\n'* ]] || fail "--help prints: $out"
[ "$(grep -c '^Usage:' <<<"$out")" -eq 1 ] || fail "--help prints its usage more than once: $out"
grep -q '^  --example-menu  ' <<<"$out" || fail "--help does not list --example-menu: $out"
[ "$("$maker" --example-menu --help)" = "$out" ] || fail "--example-menu --help prints other text"
"$maker" --help >/dev/full 2>err.txt && fail "--help >/dev/full exits with 0"
[ "$(cat err.txt)" = "make-demo-cd: write error: No space left on device" ] ||
  fail "--help >/dev/full says: $(cat err.txt)"
rm err.txt

# mistake STDERR-FIRST-LINE ARGS...: status 2, the line, then the hint.
mistake() {
  local want=$1 err rc
  shift
  err=$("$maker" "$@" 2>&1 >/dev/null)
  rc=$?
  [ "$rc" -eq 2 ] || fail "$* exits with $rc (wanted 2)"
  [ "$err" = "$want"$'\n'"Try 'make-demo-cd --help'." ] || fail "$* says: $err"
}
mistake "make-demo-cd: unknown option '--frobnicate'" --frobnicate
mistake "make-demo-cd: unknown option '--bogus=1'" --bogus=1 demo
mistake "make-demo-cd: unknown option '-x'" -x demo
mistake "make-demo-cd: unknown option '--bogus'" --bogus --help
mistake "make-demo-cd: no FOLDER given" --example-menu
mistake "make-demo-cd: only one FOLDER can be given" a b
[ -z "$(ls -A)" ] || fail "options wrote: $(ls -A)"

"$maker" demo >/dev/null || fail "a folder's name is refused"
[ -f demo/back.bmp ] || fail "no demo CD written"
"$maker" --example-menu -- -dash >/dev/null || fail "a folder after -- is refused"
[ -f ./-dash/plinthr.ini ] || fail "no example menu in ./-dash"
# The menu's title line names the version the project declares, as Finish's does.
title="Plinthar Graphic Setup Wizard Menu Definition File. Version: $version"$'\r'
[ "$(head -n 1 ./-dash/plinthr.ini)" = "$title" ] ||
  fail "the example menu's title line: $(head -n 1 ./-dash/plinthr.ini | od -c | head -3)"
echo "make-demo-cd options: ok"
