#!/usr/bin/env bash
# Runs the real vespria binary under Xvfb on a fixed date (libfaketime), drives
# it with xdotool and checks its caption, its moon marks and its notes file.
# Usage: vespria_e2e.sh VESPRIA_BINARY [SCREENSHOT_DIR]
set -euo pipefail

binary=$(realpath "$1")
shots=${2:-}
work=$(mktemp -d)
source "$(dirname "$0")/xvfb_session.sh"
trap 'stop_session; rm -rf "$work"' EXIT
start_display

# Pure blue pixels (the new-moon ring) in a screenshot of the window.
blue_pixels() {
  import -window "$1" "$work/shot.png"
  convert "$work/shot.png" -fill black +opaque 'rgb(0,0,255)' -fill white -opaque 'rgb(0,0,255)' \
    -format '%[fx:round(mean*w*h)]' info:
}

start_vespria "$binary" "1995-01-10 10:00:00"
wait_for_title "Janurary,1995"
win=$(window_id "Janurary,1995")
xdotool windowactivate --sync "$win"
sleep 0.5
blue=$(blue_pixels "$win")
[ -n "$shots" ] && cp "$work/shot.png" "$shots/january-1995.png"
[ "$blue" -gt 20 ] || fail "January 1995 shows no new-moon ring ($blue blue pixels)"

# Shift+PgDn: February 1995 has no new moon.
xdotool key shift+Next
wait_for_title "February, 1995"
sleep 0.3
blue=$(blue_pixels "$win")
[ "$blue" -eq 0 ] || fail "February 1995 shows $blue blue pixels"

# Ctrl+T back to today, then a note at the clock's time on today.
xdotool key ctrl+t
wait_for_title "Janurary,1995"
sleep 0.3
xdotool key ctrl+n
wait_for_title "Enter Time and Note"
xdotool type --delay 20 "Moon walk"
xdotool key Return
wait_for_title "Janurary,1995"
sleep 0.3
[ -n "$shots" ] && import -window "$win" "$shots/january-1995-note.png"

# Ctrl+D: the diary of the selected day; typed, then OK (the next tab stop).
xdotool key ctrl+d
wait_for_title "Diary Entry"
sleep 0.3
xdotool type --delay 20 "Moon walk by the lake"
xdotool key Tab space
wait_for_title "Janurary,1995"
sleep 0.3
diary=$(cat "$work/VESPRDAT/19950110.DIA" 2>/dev/null || true)
[ "$diary" = "Moon walk by the lake" ] || fail "diary file holds '$diary'"

# The next day's diary finds it with a search one month back.
xdotool key Next ctrl+d
wait_for_title "Diary Entry"
diary_win=$(window_id "Diary Entry")
sleep 0.3
xdotool key Tab Tab Tab Tab space
wait_for_title "Search Diary"
sleep 0.3
xdotool type --delay 20 "lake"
[ -n "$shots" ] && import -window "$(window_id "Search Diary")" "$shots/search-diary.png"
xdotool key Return
sleep 0.8
[ -n "$shots" ] && import -window "$diary_win" "$shots/diary-hit.png"
# Edited on the found day and saved there, not on the day it was opened on.
xdotool mousemove --window "$diary_win" 200 120 click 1
xdotool key ctrl+End
xdotool type --delay 20 ", found again"
xdotool key Tab space
wait_for_title "Janurary,1995"
sleep 0.3
diary=$(cat "$work/VESPRDAT/19950110.DIA" 2>/dev/null || true)
[ "$diary" = "Moon walk by the lake, found again" ] || fail "found day's file holds '$diary'"
[ ! -e "$work/VESPRDAT/19950111.DIA" ] || fail "the opening day got a file"

# Alt+F4 closes the program, which saves the note.
xdotool key alt+F4
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Alt+F4 did not close the program"
wait "$app_pid" || fail "exit status $?"
app_pid=""
record=$(cat "$work/VESPRDAT/MN19951.MDB" 2>/dev/null || true)
[[ "$record" == "1010:0"[0-9]" AM Moon walk" ]] || fail "notes file holds '$record'"
echo "e2e: 1 passed, 0 failed"
