#!/bin/sh
# Times the diary search beside grep on the same files, in one hyperfine run:
# a 20-year data directory with a 2 KB text every day, and a phrase that
# occurs nowhere, so the search walks all 7,439 dates of "All" and grep reads
# every file. Prints hyperfine's table and the ratio of the mean times
# (search / grep; the goal is at most 0.75).
#
#   bench/diary_search_vs_grep.sh [BUILD_DIR=build-diary-bench]
#
# Needs cmake, ninja and hyperfine (scripts/install-deps.sh installs them).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${1:-$source_dir/build-diary-bench}
data=$build/diary-data
phrase=Zq9nowhere
runs=${RUNS:-30}

cmake -S "$source_dir" -B "$build" -G Ninja -DVESPRIA_CORE_ONLY=ON -DVESPRIA_BENCH=ON \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target diary_search >/dev/null
[ -f "$data/20141231.DIA" ] || "$source_dir/scripts/make-diary-data.sh" "$data" 1995 20

# Opened on 1 January 2015, "All" back walks down to 2 January 1995.
search="$build/bench/diary_search $data 2015-01-01 240 back $phrase"
grep="grep -rlF $phrase $data"
csv=$build/diary_search_vs_grep.csv
# -N: no shell in between; -i: both exit 1, having found nothing.
hyperfine -N -i --warmup 5 --runs "$runs" --export-csv "$csv" "$search" "$grep"

# CSV columns: command, mean, stddev, median, ... (seconds).
awk -F, 'NR == 2 { sm = $2; sd = $4 } NR == 3 { gm = $2; gd = $4 }
  END { printf "diary_search %.1f ms, grep %.1f ms (means): ratio %.2f; medians %.1f / %.1f ms: ratio %.2f (goal <= 0.75)\n",
        sm * 1000, gm * 1000, sm / gm, sd * 1000, gd * 1000, sd / gd }' "$csv"
