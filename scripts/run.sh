#!/usr/bin/env bash
# Installs what is missing, builds, and opens the wizard.
#   scripts/run.sh [CD-folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
"$top/scripts/setup.sh" "$build"
if [ ! -x "$build/wizard/plinthar-setup" ]; then
  echo "The wizard window is not built yet: only the libraries and their tests exist so far."
  exit 1
fi
exec "$build/wizard/plinthar-setup" "$@"
