#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every C++ source of
# the project that the build compiles, in parallel; fails on any finding.
#   scripts/check_tidy.sh [build-dir] [jobs]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
jobs=${2:-$(nproc)}
if [[ ! -f "$build/compile_commands.json" ]]; then
    echo "no $build/compile_commands.json: configure the build first" >&2
    exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The generated sources of the build (moc) are not the project's.
if ! run-clang-tidy -quiet -p "$build" -j "$jobs" \
        "^$top/(model|platform|widgets|wizard|preview|disc|tools|bench|tests)/.*\.cpp$" \
        >"$log" 2>&1 || grep -qE "(warning|error): " "$log"; then
    grep -E "(warning|error): " "$log" | sort -u >&2 || cat "$log" >&2
    echo "clang-tidy found problems." >&2
    exit 1
fi
echo "clang-tidy found nothing."
