#!/usr/bin/env bash
# Installs what is missing, builds the wizard and the preview, and opens the
# wizard on a CD folder.
#   scripts/run.sh              a demo CD that the build makes (build/demo-cd)
#   scripts/run.sh CD-folder    that folder
#   scripts/run.sh --edit [FILE] [CD-folder], or any other option of the wizard
# Only the wizard, the preview (which the README's examples use), the demo
# CD maker and the sample menu the preview offers are built here; the test
# command builds the rest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
PLINTHAR_TARGETS="plinthar-setup plinthar-preview make-demo-cd sample-cd" "$top/scripts/setup.sh" "$build"

# Without a folder or file among the arguments, the demo CD.
for argument in "$@"; do
  case $argument in
    -*) ;;
    *) exec "$build/wizard/plinthar-setup" "$@" ;;
  esac
done
"$build/tools/make-demo-cd" "$build/demo-cd"
exec "$build/wizard/plinthar-setup" "$@" "$build/demo-cd"
