#!/usr/bin/env bash
# Checks what the package describes the programs with, as a distribution's
# tools read it: the software centre metadata, the desktop entries and the
# manual pages. A tool that is not installed is reported and its check
# skipped (status 77 when every check was skipped); any finding fails.
#   scripts/metadata_check.sh PACKAGING-DIR
set -uo pipefail
dir=$1
status=0
ran=0

have() {
  command -v "$1" >/dev/null && return 0
  echo "metadata check: $1 is not installed, its check is skipped (scripts/setup.sh installs it)"
  return 1
}

if have appstreamcli; then
  ran=1
  # --no-net: the screenshots' addresses are checked for their form only.
  # Warnings and pedantic notes pass appstreamcli; here they fail, all but
  # the note that the project's address is not under a registered domain.
  findings=$(appstreamcli validate --no-net --pedantic "$dir"/metainfo/*.metainfo.xml) || status=1
  echo "$findings"
  if grep -E '^ +[EWP]:' <<<"$findings" | grep -qv cid-maybe-not-rdns; then status=1; fi
fi
if have desktop-file-validate; then
  ran=1
  # It prints its findings and fails only on errors: hints count here too.
  findings=$(desktop-file-validate "$dir"/*.desktop 2>&1) || status=1
  [ -z "$findings" ] || { echo "$findings"; status=1; }
fi
if have mandoc; then
  ran=1
  # Style notes included: -T lint fails on them too.
  mandoc -T lint "$dir"/*.1 || status=1
fi

[ "$ran" = 1 ] || exit 77
[ "$status" = 0 ] && echo "metadata check: metainfo, desktop entries and manual pages are clean"
exit $status
