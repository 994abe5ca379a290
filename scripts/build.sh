#!/usr/bin/env bash
# Configures and builds one build type: release, asan (address + undefined), tsan, or fuzz
# (the libFuzzer targets, built with Clang under address + undefined).
# Usage: scripts/build.sh <type> [ninja targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=${1:?usage: build.sh release|asan|tsan|fuzz [targets]}
shift
case $type in
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=address) ;;
  tsan) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=thread) ;;
  fuzz) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=address -DZV_BUILD_FUZZERS=ON
              -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCHMARKS=OFF
              -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "unknown build type: $type" >&2; exit 2 ;;
esac
dir=$root/build/$type
# Paths below the repository's root are hashed relative to it and the build folder is not hashed, so
# that a clean clone in another folder (as CI makes) reuses the compile cache of earlier builds.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
# Configure a new build folder, or one configured with other arguments; in a configured one, ninja runs
# CMake again by itself when a CMake file changes or a source folder gains or loses a file.
configure=(cmake -S "$root" -B "$dir" -G Ninja -DZV_WERROR=ON "${args[@]}")
stamp=$dir/zv-configured-with
if [[ ! -f $dir/build.ninja || ! -f $stamp || $(<"$stamp") != "${configure[*]}" ]]; then
  rm -f "$stamp"
  "${configure[@]}" >/dev/null
  printf '%s' "${configure[*]}" >"$stamp"
fi
cmake --build "$dir" -- "$@"
