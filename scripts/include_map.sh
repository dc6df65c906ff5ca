#!/usr/bin/env bash
# The structure as the includes draw it: for each folder of the sources,
# the folders that its files include, with how many includes point there.
#   scripts/include_map.sh [DIR...]   (default: every source folder)
# An include pointing up the layers (README's folder map) shows here first.
set -euo pipefail
cd "$(dirname "$0")/.."
folders=("$@")
if [ ${#folders[@]} -eq 0 ]; then
  mapfile -t folders < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/\|^bench/' | xargs -n1 dirname | sort -u)
fi
for dir in "${folders[@]}"; do
  targets=$(grep -ho '^#include "[^"]*/[^"/]*"' "$dir"/*.cpp "$dir"/*.h 2>/dev/null |
    sed 's/^#include "\(.*\)\/[^\/]*"$/\1/' | { grep -vx "$dir" || true; } | sort | uniq -c |
    awk '{ printf "%s%s(%s)", sep, $2, $1; sep = " " }' || true)
  printf '%-18s -> %s\n' "$dir" "${targets:-(nothing)}"
done
