#!/usr/bin/env bash
# Runs each fuzz target for FUZZ_RUNS executions (default ten million) with
# AddressSanitizer and UndefinedBehaviorSanitizer on, one after another, and
# reports per target: executions, time, coverage (libFuzzer's cov and ft on
# its final line) and findings (crash, leak, timeout and oom files).
# Usage: fuzz/run-scale.sh BUILD_DIR [TARGET...]   (targets: month_notes time_field day_file)
# The day-file target saves into /dev/shm when it can, so its fsyncs cost nothing.
set -uo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [TARGET...]" >&2
  exit 2
fi
build=$1
shift
targets=${*:-month_notes time_field day_file}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
runs=${FUZZ_RUNS:-10000000}

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -DVESPRIA_CORE_ONLY=ON -DVESPRIA_FUZZ=ON \
  -DVESPRIA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
for name in $targets; do
  cmake --build "$build" -j"$(nproc)" --target "fuzz_$name" >/dev/null || exit 1
done

status=0
printf '%-12s %12s %9s %7s %7s %s\n' target executions seconds cov ft findings
for name in $targets; do
  corpus="$build/fuzz-corpus/$name"
  artifacts="$build/fuzz-scale-artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  log="$build/fuzz-scale-$name.log"
  start=$(date +%s)
  "$build/fuzz/fuzz_$name" -runs="$runs" -rss_limit_mb=6144 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "$here/corpus/$name" >"$log" 2>&1
  result=$?
  seconds=$(($(date +%s) - start))
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)
  [ -n "$done_line" ] || done_line=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  executions=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  cov=$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<<"$done_line")
  ft=$(sed -nE 's/.*ft: ([0-9]+).*/\1/p' <<<"$done_line")
  findings=$(find "$artifacts" -type f | wc -l)
  [ "$result" -eq 0 ] || status=1
  printf '%-12s %12s %9s %7s %7s %s\n' "$name" "${executions:-?}" "$seconds" "${cov:-?}" \
    "${ft:-?}" "$findings$([ "$result" -eq 0 ] || echo " (exit $result, see $log)")"
done
exit $status
