#!/usr/bin/env bash
# Makes docs/window-grown.png: the real program under Xvfb on 16 January 1995
# (a full moon), with a few notes on the day, maximized on a 1280 x 800
# screen by a double click on its title bar.
# Usage: scripts/screenshot-grown.sh [VESPRIA_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/shell/vespria}")
out=$PWD/docs/window-grown.png
work=$(mktemp -d)
export XVFB_SCREEN=1280x800x24
source tests/e2e/xvfb_session.sh
trap 'stop_session; rm -rf "$work"' EXIT

mkdir -p "$work/VESPRDAT"
printf '%s\n' "168:40 AM Dentist, Dr. Okafor" "1612:30 PM Lunch with Ana" \
  "163:15 PM Call the bank" "1610:00 AM Team meeting" >"$work/VESPRDAT/MN19951.MDB"

start_display
start_vespria "$binary" "1995-01-16 09:55:00"
wait_for_title "Janurary,1995"
sleep 1
win=$(window_id "Janurary,1995")
xdotool windowactivate --sync "$win"
x=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
y=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
w=$(xwininfo -id "$win" | awk '/Width:/ {print $2}')
top=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //' | cut -d, -f3 | tr -d ' ')
xdotool mousemove $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 80 1
for _ in $(seq 50); do
  [ "$(xwininfo -id "$win" | awk '/Width:/ {print $2}')" = 1280 ] && break
  sleep 0.1
done
xdotool mousemove 1270 790 key Tab Tab Tab Tab
sleep 0.5
mkdir -p docs
import -frame -window "$win" "$out"
echo "wrote $out"
