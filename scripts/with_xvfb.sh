#!/usr/bin/env bash
# Runs a command under a virtual X server of its own, a 1024 x 768 screen of
# 24 bits, with DISPLAY and XAUTHORITY set for it; the server ends with the
# command, whose exit status this gives.
#   scripts/with_xvfb.sh COMMAND [ARGUMENTS...]
# The server picks its display number itself (-displayfd) and tells it once
# it accepts clients: many started at once never pick the same number, as
# guessing a free one from the lock files would.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
dir=$(mktemp -d)
server=""
stop() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server takes every cookie of its file, whatever display it is noted for.
cookie=$(mcookie)
: >"$dir/server-auth"
: >"$dir/auth"
xauth -q -f "$dir/server-auth" add :0 . "$cookie"
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -auth "$dir/server-auth" \
  3>"$dir/display" 2>"$dir/server.log" &
server=$!
number=""
read -r -t 60 number <"$dir/display" || true
if [ -z "$number" ]; then
  echo "$0: the virtual X server did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
export DISPLAY=":$number" XAUTHORITY="$dir/auth"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
status=0
"$@" || status=$?
exit "$status"
