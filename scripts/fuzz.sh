#!/usr/bin/env bash
# Builds the fuzz targets (Fuzz/, Clang and libFuzzer under address + undefined) and runs each for a
# while; exits non-zero when any target finds a crash, a leak, a hang or a runaway allocation.
# Usage: scripts/fuzz.sh [--from-seeds] [seconds per target, default 600] [target names...]
#   --from-seeds  start from the seeds alone (as CI does) instead of the corpus kept in build/fuzz/corpus
# The targets run ZV_FUZZ_JOBS at a time (default: one per processor).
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
: "${ZV_FUZZ_JOBS:=$(nproc)}"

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

# Runs one target; its outcome goes to the run's log.
fuzz_one() {
  local name=$1
  local seeds=$root/Fuzz/Seeds/$name corpus=$out/corpus/$name findings=$out/findings/$name
  local log=$out/logs/$name.log
  [[ $from_seeds -eq 1 ]] && rm -rf "$corpus"
  mkdir -p "$corpus" "$findings"
  local dict=()
  [[ -f $root/Fuzz/Dictionaries/$name.dict ]] && dict=(-dict="$root/Fuzz/Dictionaries/$name.dict")
  # One input that runs over 10 s counts as a hang; the corpus grows in build/, never in the seeds.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$out/Fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${dict[@]}" "$corpus" "$seeds" >"$log" 2>&1
}

# Reports how the target behind a finished process went.
passed=0
failed=0
report() {
  local name=$1 status=$2 log=$out/logs/$1.log
  if ((status == 0)); then
    echo "fuzz_$name: no finding in ${seconds} s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
    passed=$((passed + 1))
  else
    echo "fuzz_$name: FINDING (log: $log)"
    tail -n 60 "$log"
    ls "$out/findings/$name"
    failed=$((failed + 1))
  fi
}

# One target per processor at a time: each is single-threaded, and each still runs its full time.
mkdir -p "$out/logs"
declare -A running=()
next=0
while ((next < ${#names[@]} || ${#running[@]} > 0)); do
  if ((next < ${#names[@]} && ${#running[@]} < ZV_FUZZ_JOBS)); then
    fuzz_one "${names[next]}" &
    running[$!]=${names[next]}
    next=$((next + 1))
    continue
  fi
  status=0
  wait -n -p done_pid "${!running[@]}" || status=$?
  report "${running[$done_pid]}" "$status"
  unset "running[$done_pid]"
done

echo "fuzz: $passed passed, $failed failed"
((failed == 0))
