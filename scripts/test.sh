#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the whole suite under the
# address and undefined sanitizers, the thread-heavy suites under the thread sanitizer,
# then each fuzz target briefly from its seeds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

jobs=$(nproc)
status=0

# A locale with a decimal comma, so that the tests which prove number texts ignore
# the process locale run instead of skipping.
export LOCPATH=$root/build/locales
if [[ ! -d $LOCPATH/de_DE.UTF-8 ]]; then
  mkdir -p "$LOCPATH"
  localedef -i de_DE -f UTF-8 "$LOCPATH/de_DE.UTF-8" || echo "no decimal-comma locale: its tests skip"
fi

# One X server for the suites labelled "display", stopped when the script ends. It never resets:
# a server whose last client left resets, and a suite connecting meanwhile is refused.
mkdir -p "$root/build"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$root/build/xvfb-display" 2>"$root/build/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT

"$root/scripts/build.sh" asan zv_tests
for _ in {1..300}; do [[ -s $root/build/xvfb-display ]] && break; sleep 0.1; done
[[ -s $root/build/xvfb-display ]] || echo "Xvfb did not start (build/xvfb.log): the display suites fail" >&2
export DISPLAY=:$(cat "$root/build/xvfb-display")
(cd "$root/build/asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt ctest --output-on-failure -j "$jobs") || status=1

"$root/scripts/build.sh" tsan zv_tests
(cd "$root/build/tsan" && \
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan-suppressions.txt" \
  ctest --output-on-failure -j "$jobs" -L threads --no-tests=ignore) || status=1

# Each fuzz target for 20 s from its seeds alone; any finding fails the run.
"$root/scripts/fuzz.sh" --from-seeds 20 || status=1

exit $status
