#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++-16 (the clang-fuzz preset) and runs each for
# the given number of seconds (default 10), starting from its seeds in
# tests/fuzz/corpus/<target>/. New inputs go to build/clang-fuzz/fuzz-corpus/<target>/,
# never into the seeds; an input that crashes a target is saved as
# build/clang-fuzz/fuzz-findings/<target>-crash-... and the script ends with status 1
# after running the rest. Example: scripts/fuzz.sh 600 fuzzes ten minutes per target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds-per-target]  (a whole number of seconds of 1 or more)" >&2
  exit 2
fi
cmake --preset clang-fuzz >/dev/null
cmake --build --preset clang-fuzz
build=build/clang-fuzz
mkdir -p "$build/fuzz-findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Stack traces with file names and lines, when a symbolizer is installed.
if symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer); then
  export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi
failed=()
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  work="$build/fuzz-corpus/$target"
  mkdir -p "$work"
  log="$build/fuzz-findings/$target.log"
  # These two report what they meet into the shared world (queued analytics events, log
  # lines), so memory grows a little with most inputs and libFuzzer's leak check, which
  # then scans the whole heap after the input, would slow them a hundredfold. Their leaks
  # are left to the test suite's LeakSanitizer.
  extra=()
  case "$target" in remote_config | settings) extra=(-detect_leaks=0) ;; esac
  echo "fuzz: $target for ${seconds}s" >&2
  if "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 "${extra[@]}" -artifact_prefix="$build/fuzz-findings/$target-" "$work" "$seeds" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/fuzz: $target: /" >&2 || true
  else
    echo "fuzz: $target found a fault; its log is $log:" >&2
    grep -E 'ERROR|SUMMARY|Test unit written|==[0-9]+==' "$log" | head -20 >&2 || true
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults found by ${failed[*]}" >&2
  exit 1
fi
