#!/usr/bin/env bash
# Checks what the package describes the programs with: that it states the
# version the project declares, and, as a distribution's tools read them,
# the software centre metadata, the desktop entries and the manual pages. A
# tool that is not installed is reported and its check skipped; any finding
# fails.
#   scripts/metadata_check.sh PACKAGING-DIR VERSION
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 PACKAGING-DIR VERSION" >&2
  exit 2
fi
dir=$1
version=$2
status=0

# The version wherever it is stated: the changelog's latest entry, each
# manual page's title line and each metainfo's latest release, which is
# dated as the changelog's entry is.
mismatch() { echo "metadata check: $1 states $2, not the project's version $version"; status=1; }
first=$(head -n 1 "$dir/changelog")
[[ $first == "plinthar-graphic ($version) "* ]] || mismatch changelog "\"$first\""
released=$(grep -m 1 '^ -- ' "$dir/changelog" | sed 's/.*>  //')
released=$(date -u -d "$released" +%Y-%m-%d) || { echo "metadata check: the changelog's date"; status=1; }
for page in "$dir"/*.1; do
  title=$(head -n 1 "$page")
  [[ $title == ".TH "*" \"Plinthar Graphic $version\" "* ]] || mismatch "$(basename "$page")" "\"$title\""
done
for metainfo in "$dir"/metainfo/*.metainfo.xml; do
  release=$(grep -m 1 -o '<release [^>]*>' "$metainfo")
  [[ $release == *"version=\"$version\""* ]] || mismatch "$(basename "$metainfo")" "$release"
  [[ $release == *"date=\"$released\""* ]] ||
    { echo "metadata check: $(basename "$metainfo") dates $release, the changelog $released"; status=1; }
done
# The README names the package's file.
for named in $(grep -o 'plinthar-graphic_[^_]*_amd64\.deb' "$dir/../README.md"); do
  [ "$named" = "plinthar-graphic_${version}_amd64.deb" ] || mismatch README.md "$named"
done
[ "$status" = 0 ] &&
  echo "metadata check: changelog, manual pages, metainfo and README state version $version"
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

[ "$ran" = 1 ] || { echo "metadata check: no validator is installed"; [ "$status" = 0 ] && exit 77; }
[ "$status" = 0 ] && [ "$ran" = 1 ] &&
  echo "metadata check: metainfo, desktop entries and manual pages are clean"
exit $status
