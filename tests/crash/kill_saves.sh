#!/usr/bin/env bash
# Kills save_loop with SIGKILL at random moments, COUNT times (default 1000).
# After every kill each file must be byte-identical to one of its two
# versions, and a save must go through whatever temporary files the kill
# left behind. Usage: kill_saves.sh SAVE_LOOP [COUNT]
set -euo pipefail
tool=$(realpath "$1")
count=${2:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ref"
"$tool" prepare "$work/ref"
data=$work/data
mkdir -p "$data"
files="MN19953.MDB 19950105.DIA"
declare -A seen_a seen_b
for f in $files; do seen_a[$f]=0; seen_b[$f]=0; done
strays=0 most_strays=0 failures=0
fail() { echo "FAIL after kill $1: $2" >&2; failures=$((failures + 1)); }

for i in $(seq "$count"); do
  "$tool" loop "$data" 2>"$work/loop.err" &
  pid=$!
  # 0 to 40 ms: from before the first save to the middle of the tenth.
  sleep "0.0$(printf '%02d' $((RANDOM % 40)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  for f in $files; do
    [ -e "$data/$f" ] || continue  # killed before its first save ever
    if cmp -s "$data/$f" "$work/ref/a/$f"; then
      seen_a[$f]=$((seen_a[$f] + 1))
    elif cmp -s "$data/$f" "$work/ref/b/$f"; then
      seen_b[$f]=$((seen_b[$f] + 1))
    else
      fail "$i" "$f is neither version ($(stat -c %s "$data/$f") bytes)"
    fi
  done
  n=$(find "$data" -maxdepth 1 -name '*.tmp-*' | wc -l)
  strays=$((strays + n))
  [ "$n" -gt "$most_strays" ] && most_strays=$n
  # Leftovers must not stand in the way of the next save.
  if ! "$tool" once "$data" 2>"$work/once.err"; then
    fail "$i" "the next save failed: $(cat "$work/once.err")"
  fi
  for f in $files; do
    cmp -s "$data/$f" "$work/ref/a/$f" || fail "$i" "$f not saved by the next save"
  done
done

echo "kills: $count, failures: $failures"
for f in $files; do
  echo "  $f: old/new version found ${seen_a[$f]}/${seen_b[$f]} times"
done
echo "  temporary files left by kills: $strays in all, at most $most_strays at once"
[ "$failures" -eq 0 ]
