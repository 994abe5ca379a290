#!/usr/bin/env bash
# Builds the fuzz targets (Fuzz/, Clang and libFuzzer under address + undefined) and runs each for a
# while; exits non-zero when any target finds a crash, a leak, a hang or a runaway allocation.
# Usage: scripts/fuzz.sh [--from-seeds] [seconds per target, default 600] [target names...]
#   --from-seeds  start from the seeds alone (as CI does) instead of the corpus kept in build/fuzz/corpus
# The input that shows a finding is kept in build/fuzz/findings/<target>/; the target reproduces it
# when run with that file as its argument.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

from_seeds=0
if [[ ${1:-} == --from-seeds ]]; then
  from_seeds=1
  shift
fi
seconds=${1:-600}
shift || true

"$root/scripts/build.sh" fuzz zv_fuzzers
out=$root/build/fuzz
names=("$@")
if ((${#names[@]} == 0)); then
  for program in "$out"/Fuzz/fuzz_*; do
    names+=("${program##*/fuzz_}")
  done
fi

# The targets that read files write one per run: on a memory file system its flushes cost nothing.
# The folder goes at the end, with whatever a run that stopped on a finding left in it.
scratch=$(mktemp -d -p "$([[ -d /dev/shm && -w /dev/shm ]] && echo /dev/shm || echo "${TMPDIR:-/tmp}")" zv-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

passed=0
failed=0
for name in "${names[@]}"; do
  seeds=$root/Fuzz/Seeds/$name
  corpus=$out/corpus/$name
  findings=$out/findings/$name
  log=$out/logs/$name.log
  [[ $from_seeds -eq 1 ]] && rm -rf "$corpus"
  mkdir -p "$corpus" "$findings" "$out/logs"
  dict=()
  [[ -f $root/Fuzz/Dictionaries/$name.dict ]] && dict=(-dict="$root/Fuzz/Dictionaries/$name.dict")
  # One input that runs over 10 s counts as a hang; the corpus grows in build/, never in the seeds.
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$out/Fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${dict[@]}" "$corpus" "$seeds" >"$log" 2>&1; then
    echo "fuzz_$name: no finding in ${seconds} s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
    passed=$((passed + 1))
  else
    echo "fuzz_$name: FINDING (log: $log)"
    tail -n 60 "$log"
    ls "$findings"
    failed=$((failed + 1))
  fi
done

echo "fuzz: $passed passed, $failed failed"
((failed == 0))
