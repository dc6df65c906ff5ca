#!/usr/bin/env bash
# Installs what is missing, builds, and opens the wizard on a CD folder.
#   scripts/run.sh              a demo CD that the build makes (build/demo-cd)
#   scripts/run.sh CD-folder    that folder
# The wizard works in the directory it runs from, so it is copied into the
# CD folder and started there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
"$top/scripts/setup.sh" "$build"

if [ $# -ge 1 ]; then
  cd_dir=$1
  if [ ! -d "$cd_dir" ]; then
    echo "No such folder: $cd_dir" >&2
    exit 1
  fi
else
  cd_dir="$build/demo-cd"
  "$build/tools/make-demo-cd" "$cd_dir"
fi
cd_dir=$(cd "$cd_dir" && pwd)

cp "$build/wizard/plinthar-setup" "$cd_dir/plinthar-setup"
cd "$cd_dir"
exec "$cd_dir/plinthar-setup"
