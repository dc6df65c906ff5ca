# Sourced by the start-up benchmarks: the steps every one of them takes.
#   . bench/under_xvfb.sh "$0" "$build" "$runs"
# Runs the calling script again under one virtual X server for all its runs,
# gives it a work directory ($work, removed at exit) with a private runtime
# directory, asks the programs to quit after their first expose, and offers
# median FILE (the median of the numbers in FILE, one a line).

if [ -z "${PLINTHAR_STARTUP_UNDER_X:-}" ]; then
  export PLINTHAR_STARTUP_UNDER_X=1
  exec "$(dirname "${BASH_SOURCE[0]}")/../scripts/with_xvfb.sh" "$1" "$2" "$3"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The programs' settings (the preview's recent menus) go here, not to the
# user's own.
export XDG_CONFIG_HOME="$work/config"
export PLINTHAR_EXIT_AFTER_EXPOSE=1

median() {
  sort -g "$1" | awk '{ v[NR] = $1 } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
