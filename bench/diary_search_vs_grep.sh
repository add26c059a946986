#!/bin/sh
# Times the diary search beside grep on the same files, in one hyperfine run:
# a 20-year data directory with a 2 KB text every day, and a phrase that
# occurs nowhere, so the search walks all 7,439 dates of "All" and grep reads
# every file. Prints hyperfine's table and the ratio of the mean times
# (search / grep; the goal is at most 0.60), for plain files and for a
# directory where a tenth of the days are UTF-8.
#
#   bench/diary_search_vs_grep.sh [BUILD_DIR=build-diary-bench]
#
# Needs cmake, ninja and hyperfine (scripts/install-deps.sh installs them).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${1:-$source_dir/build-diary-bench}
phrase=Zq9nowhere
runs=${RUNS:-30}

cmake -S "$source_dir" -B "$build" -G Ninja -DVESPRIA_CORE_ONLY=ON -DVESPRIA_BENCH=ON \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target diary_search >/dev/null

# One run per data directory: every file Windows-1252, then a tenth of them
# UTF-8 (they begin with EF BB BF and hold Polish, Chinese and an emoji).
compare() {
  data=$1
  label=$2
  # Opened on 1 January 2015, "All" back walks down to 2 January 1995.
  search="$build/bench/diary_search $data 2015-01-01 240 back $phrase"
  grep="grep -rlF $phrase $data"
  csv=$build/diary_search_vs_grep-$label.csv
  # -N: no shell in between; -i: both exit 1, having found nothing.
  hyperfine -N -i --warmup 5 --runs "$runs" --export-csv "$csv" "$search" "$grep"
  # CSV columns: command, mean, stddev, median, ... (seconds).
  awk -F, -v label="$label" 'NR == 2 { sm = $2; sd = $4 } NR == 3 { gm = $2; gd = $4 }
    END { printf "%s: diary_search %.1f ms, grep %.1f ms (means): ratio %.2f; medians %.1f / %.1f ms: ratio %.2f (goal <= 0.60)\n",
          label, sm * 1000, gm * 1000, sm / gm, sd * 1000, gd * 1000, sd / gd }' "$csv"
}

plain=$build/diary-data
mixed=$build/diary-data-utf8-tenth
[ -f "$plain/20141231.DIA" ] || "$source_dir/scripts/make-diary-data.sh" "$plain" 1995 20
[ -f "$mixed/20141231.DIA" ] ||
  UTF8_EVERY=10 "$source_dir/scripts/make-diary-data.sh" "$mixed" 1995 20
compare "$plain" windows-1252
compare "$mixed" utf8-tenth
