#!/usr/bin/env bash
# Installs what is missing, builds the editor (only the program and the
# settings library it loads, not the tests and benchmarks) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release VeltraEditor
exec "$root/build/release/bin/VeltraEditor" "$@"
