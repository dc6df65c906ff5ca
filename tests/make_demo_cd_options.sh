#!/usr/bin/env bash
# make-demo-cd's options: help is printed, an unknown option is refused, and
# neither writes a folder named after it.
set -u
maker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAILED: $*"; exit 1; }

out=$("$maker" --help) || fail "--help exits with $?"
[[ $out == usage:* ]] || fail "--help prints: $out"
"$maker" --frobnicate 2>/dev/null && fail "an unknown option is taken"
[ "$?" -eq 2 ] || fail "an unknown option exits with $? (wanted 2)"
"$maker" --example-menu --help 2>/dev/null && fail "--example-menu --help writes a CD"
[ -z "$(ls -A)" ] || fail "options wrote: $(ls -A)"
"$maker" demo >/dev/null || fail "a folder's name is refused"
[ -f demo/back.bmp ] || fail "no demo CD written"
echo "make-demo-cd options: ok"
