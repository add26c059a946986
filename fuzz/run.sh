#!/usr/bin/env bash
# CI's fuzzing, repeatable: builds the fuzz targets with clang in the build
# directory $1, then for each target
#   1. replays every input kept in fuzz/regressions/<target>/ (each one once
#      found a fault; none may fail again), then
#   2. fuzzes from the seed corpus with a fixed seed and a fixed number of
#      executions, starting from an empty working corpus, so the same tree
#      gives the same run: a red result means the change, never the dice.
# A new finding is kept in $1/fuzz-artifacts/<target>/: copy it into
# fuzz/regressions/<target>/ with the fix. Long random runs: fuzz/run-scale.sh.
# FUZZ_SEED (default 1) and FUZZ_SCALE (a factor on every run count, default 1)
# change the run on demand.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
seed=${FUZZ_SEED:-1}
scale=${FUZZ_SCALE:-1}

# Executions per target: about a minute each on a 2-core machine.
declare -A runs=(
  [month_notes]=100000
  [time_field]=1000000
  [day_file]=30000
  [ics_import]=24000
  [events_file]=12000
  [multistatus]=20000
  [server_resource]=20000
)
targets=(month_notes time_field day_file ics_import events_file multistatus server_resource)

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -DVESPRIA_CORE_ONLY=ON -DVESPRIA_FUZZ=ON \
  -DVESPRIA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
build_targets=()
for name in "${targets[@]}"; do build_targets+=("fuzz_$name"); done
cmake --build "$build" -j"$(nproc)" --target "${build_targets[@]}"

status=0
for name in "${targets[@]}"; do
  binary="$build/fuzz/fuzz_$name"
  regressions="$here/regressions/$name"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    log="$build/fuzz-$name-regressions.log"
    echo "== fuzz_$name: replaying $(ls "$regressions" | wc -l) kept findings"
    if ! "$binary" -rss_limit_mb=6144 "$regressions"/* >"$log" 2>&1; then
      tail -n 60 "$log"
      status=1
      continue
    fi
  fi

  corpus="$build/fuzz-corpus/$name"
  artifacts="$build/fuzz-artifacts/$name/"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$artifacts"
  count=$((${runs[$name]} * scale))
  log="$build/fuzz-$name.log"
  echo "== fuzz_$name: seed $seed, $count executions (log: $log)"
  # ASan's quarantine grows over a long run; leave it room.
  seeds=("$here/corpus/$name")
  [ -d "$regressions" ] && seeds+=("$regressions")
  if "$binary" -seed="$seed" -runs="$count" -rss_limit_mb=6144 \
    -artifact_prefix="$artifacts" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    grep -E "^Done [0-9]+ runs" "$log" || tail -n 1 "$log"
  else
    tail -n 60 "$log"
    echo "fuzz_$name found a fault; its input is in $artifacts (keep it in fuzz/regressions/$name/)"
    status=1
  fi
done
exit $status
