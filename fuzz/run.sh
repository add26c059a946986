#!/bin/sh
# Builds the fuzz targets with clang in the build directory $1 and runs each
# for a bounded time (FUZZ_SECONDS, default 60) from the seed corpus.
# New inputs go to $1/fuzz-corpus, crashes to $1/fuzz-artifacts.
set -eu
if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -DVESPRIA_CORE_ONLY=ON -DVESPRIA_FUZZ=ON \
  -DVESPRIA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target fuzz_month_notes fuzz_time_field fuzz_day_file \
  fuzz_ics_import

status=0
for name in month_notes time_field day_file ics_import; do
  corpus="$build/fuzz-corpus/$name"
  artifacts="$build/fuzz-artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  log="$build/fuzz-$name.log"
  echo "== fuzz_$name for ${seconds}s (log: $log)"
  # ASan's quarantine grows over a minute of runs; leave it room.
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=6144 \
    -artifact_prefix="$artifacts" "$corpus" "$here/corpus/$name" >"$log" 2>&1; then
    grep -E "^Done [0-9]+ runs" "$log" || tail -n 1 "$log"
  else
    tail -n 60 "$log"
    status=1
  fi
done
exit $status
