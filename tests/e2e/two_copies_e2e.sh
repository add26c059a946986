#!/usr/bin/env bash
# Two copies of the real binary on one data directory under Xvfb: the second
# says so and exits 1 without touching the data; after the first is killed
# (a crash), its lock does not keep the next start out.
# Usage: two_copies_e2e.sh VESPRIA_BINARY
set -euo pipefail
binary=$(realpath "$1")
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_session.sh"
trap 'stop_session; rm -rf "$work"' EXIT
start_display
mkdir -p "$work/VESPRDAT"
printf '1010:00 AM Kept\n' >"$work/VESPRDAT/MN19951.MDB"

start_vespria "$binary" "1995-01-10 10:00:00"
first=$app_pid
wait_for_title "Janurary,1995"

(
  cd "$work"
  status=0
  "$binary" >"$work/second.log" 2>&1 || status=$?
  echo "$status" >"$work/second.status"
) &
wait_for_title "Vespria"
box=$(window_id "Vespria")
# Enter on the box, as the user would, once it has the keyboard.
for _ in $(seq 20); do
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  sleep 0.5
  xdotool key Return
  sleep 0.5
  [ -s "$work/second.status" ] && break
done
for _ in $(seq 50); do [ -s "$work/second.status" ] && break; sleep 0.1; done
[ "$(cat "$work/second.status" 2>/dev/null)" = 1 ] || fail "the second copy did not exit 1"
kill -0 "$first" 2>/dev/null || fail "the first copy is gone"

kill -KILL "$first"
wait "$first" 2>/dev/null || true
start_vespria "$binary" "1995-01-10 10:00:00"
wait_for_title "Janurary,1995"
[ "$(cat "$work/VESPRDAT/MN19951.MDB")" = "1010:00 AM Kept" ] || fail "the notes file changed"
echo "two copies e2e: 1 passed, 0 failed"
