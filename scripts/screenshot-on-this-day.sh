#!/usr/bin/env bash
# Makes docs/on-this-day.png and docs/on-this-day-notes.png: the real program
# under Xvfb on 5 January 2027 with 20 years of generated diary and notes
# (2007 to 2026), the diary window with its "On this day" list after a click
# on a line, and Edit, On This Day... over the calendar window.
# Usage: scripts/screenshot-on-this-day.sh [VESPRIA_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/shell/vespria}")
work=$(mktemp -d)
source tests/e2e/xvfb_session.sh
trap 'stop_session; rm -rf "$work"' EXIT

sh scripts/make-diary-data.sh "$work/VESPRDAT" 2007 20 >/dev/null
sh scripts/make-notes-data.sh "$work/VESPRDAT" 2007 20
printf 'Snow all day, the pass closed; we stayed in and read.\r\nA letter from Ana.' \
  >"$work/VESPRDAT/20190105.DIA"
printf '\xEF\xBB\xBFFirst day back in K\xC3\xB8benhavn \xE2\x98\x95 after the holidays' \
  >"$work/VESPRDAT/20240105.DIA"
printf 'Quiet start of the year.' >"$work/VESPRDAT/20270105.DIA"

start_display
start_vespria "$binary" "2027-01-05 09:55:00"
wait_for_title "Janurary,2027"
sleep 1
win=$(window_id "Janurary,2027")
xdotool windowactivate --sync "$win"
mkdir -p docs

xdotool key ctrl+d
wait_for_title "Diary Entry"
sleep 0.5
diary=$(window_id "Diary Entry")
# Shift+Tab from the text reaches the list; each Down opens the year below.
xdotool key shift+Tab Down Down Down
sleep 0.5
import -frame -window "$diary" docs/on-this-day.png
echo "wrote $PWD/docs/on-this-day.png"
xdotool key Escape
sleep 0.5

xdotool windowactivate --sync "$win"
xdotool key alt+e t
wait_for_title "On This Day"
sleep 0.5
import -frame -window "$(window_id "On This Day")" docs/on-this-day-notes.png
echo "wrote $PWD/docs/on-this-day-notes.png"
