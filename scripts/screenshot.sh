#!/usr/bin/env bash
# Makes docs/screenshot.png: the real program under Xvfb on 16 January 1995
# (a full moon), with a few notes on the day; and docs/diary.png, that day's diary.
# Usage: scripts/screenshot.sh [VESPRIA_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/shell/vespria}")
out=$PWD/docs/screenshot.png
work=$(mktemp -d)
source tests/e2e/xvfb_session.sh
trap 'stop_session; rm -rf "$work"' EXIT

mkdir -p "$work/VESPRDAT"
printf '%s\n' "168:40 AM Dentist, Dr. Okafor" "1612:30 PM Lunch with Ana" \
  "163:15 PM Call the bank" "1610:00 AM Team meeting" >"$work/VESPRDAT/MN19951.MDB"
printf 'Full moon tonight, clear sky.\r\nWalked along the river after the team meeting;\r\nAna says the bank can wait until Friday.' \
  >"$work/VESPRDAT/19950116.DIA"

start_display
start_vespria "$binary" "1995-01-16 09:55:00"
wait_for_title "Janurary,1995"
sleep 1
win=$(window_id "Janurary,1995")
xdotool windowactivate --sync "$win"
xdotool key Tab Tab Tab Tab
sleep 0.5
mkdir -p docs
import -frame -window "$win" "$out"
echo "wrote $out"

xdotool key Escape ctrl+d
wait_for_title "Diary Entry"
sleep 0.5
import -frame -window "$(window_id "Diary Entry")" docs/diary.png
echo "wrote $PWD/docs/diary.png"
