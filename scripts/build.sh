#!/usr/bin/env bash
# Configures and builds one build type: release, asan (address + undefined) or tsan.
# Usage: scripts/build.sh <type> [ninja targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=${1:?usage: build.sh release|asan|tsan [targets]}
shift
case $type in
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=address) ;;
  tsan) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=thread) ;;
  *) echo "unknown build type: $type" >&2; exit 2 ;;
esac
dir=$root/build/$type
cmake -S "$root" -B "$dir" -G Ninja -DZV_WERROR=ON "${args[@]}" >/dev/null
cmake --build "$dir" -- "$@"
