#!/usr/bin/env bash
# The real binary under Xvfb, its window resized and maximized as a user
# would (xdotool, a double click on the title bar): the new-moon ring grows
# with the grid and stays on its day, a click on a day at twice the size
# still writes that day's note, and the size comes back at the next start.
# Usage: window_grows_e2e.sh VESPRIA_BINARY [SCREENSHOT_DIR]
set -euo pipefail
binary=$(realpath "$1")
shots=${2:-}
work=$(mktemp -d)
export XVFB_SCREEN=1280x800x24
source "$(dirname "$0")/xvfb_session.sh"
trap 'stop_session; rm -rf "$work"' EXIT
start_display
mkdir -p "$work/VESPRDAT"

shot() {
  import -window "$win" "$work/shot.png"
  [ -n "$shots" ] && cp "$work/shot.png" "$shots/$1.png"
  return 0
}
# The box around the pure blue pixels (the new-moon ring): W H X Y.
blue_box() {
  convert "$work/shot.png" -fill black +opaque 'rgb(0,0,255)' -format '%@' info: |
    sed 's/[x+]/ /g'
}
size_of() { xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
wait_for_size() {
  for _ in $(seq 50); do [ "$(size_of)" = "$1" ] && return 0; sleep 0.1; done
  fail "the window is $(size_of), not $1"
}
near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
title_double_click() {
  local x y w top
  x=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$win" | awk '/Width:/ {print $2}')
  top=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //' | cut -d, -f3 | tr -d ' ')
  xdotool mousemove $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 80 1
}
quit() {
  xdotool key alt+F4
  for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "Alt+F4 did not close the program"
  wait "$app_pid" || fail "exit status $?"
  app_pid=""
}

# A first run: the template's size, 431 x 161 and the menu bar.
start_vespria "$binary" "1995-01-10 10:00:00"
wait_for_title "Janurary,1995"
win=$(window_id "Janurary,1995")
xdotool windowactivate --sync "$win"
sleep 0.5
first=$(size_of)
menu=$((${first#*x} - 161))
[ "${first%x*}" = 431 ] || fail "a first run starts $first wide"
shot at-one
read -r w1 h1 x1 y1 <<<"$(blue_box)"
[ "$w1" -ge 14 ] || fail "no new-moon ring at the template's size ($w1 x $h1)"

# Twice the size: twice the ring, twice as far from the corner.
xdotool windowsize --sync "$win" 862 $((322 + menu))
wait_for_size "862x$((322 + menu))"
sleep 0.5
shot at-two
read -r w2 h2 x2 y2 <<<"$(blue_box)"
near "$w2" $((2 * w1)) && near "$h2" $((2 * h1)) || fail "the ring is $w2 x $h2 at twice $w1 x $h1"
near "$x2" $((2 * x1)) && near "$y2" $((2 * (y1 - menu) + menu)) ||
  fail "the ring moved to $x2,$y2 from $x1,$y1"

# The 20th (cell 20: column 5, row 2) at twice its place; a note there.
xdotool mousemove --window "$win" $((2 * 122)) $((menu + 2 * 71)) click 1
sleep 0.3
xdotool key ctrl+n
wait_for_title "Enter Time and Note"
xdotool type --delay 20 "Grown"
xdotool key Return
wait_for_title "Janurary,1995"
sleep 0.3

# Maximized: the grid fills the screen's width, the ring still on the 30th.
title_double_click
for _ in $(seq 50); do [ "$(size_of | cut -dx -f1)" = 1280 ] && break; sleep 0.1; done
[ "$(size_of | cut -dx -f1)" = 1280 ] || fail "double click on the title did not maximize ($(size_of))"
sleep 0.5
shot maximized
read -r wm hm _ _ <<<"$(blue_box)"
[ "$wm" -gt $((2 * w1)) ] || fail "the maximized ring is $wm x $hm"
title_double_click
wait_for_size "862x$((322 + menu))"
quit
record=$(cat "$work/VESPRDAT/MN19951.MDB" 2>/dev/null || true)
[[ "$record" == "2010:0"[0-9]" AM Grown" ]] || fail "notes file holds '$record'"

# The next start comes back at that size.
start_vespria "$binary" "1995-01-10 10:00:00"
wait_for_title "Janurary,1995"
win=$(window_id "Janurary,1995")
wait_for_size "862x$((322 + menu))"
quit
echo "window grows e2e: 1 passed, 0 failed"
