#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
editor=$root/build/release/UI/VeltraEditor
if [[ ! -x $editor ]]; then
  echo "The editor application is not built yet: only the framework and its tests exist so far."
  exit 0
fi
exec "$editor" "$@"
