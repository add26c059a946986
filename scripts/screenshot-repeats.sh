#!/usr/bin/env bash
# Makes docs/repeats.png: the real program under Xvfb on Monday 4 May 2026,
# a day with an all-day note, a yearly birthday, a weekday repeat beside a
# plain note at the same time, and a weekly one.
# Usage: scripts/screenshot-repeats.sh [VESPRIA_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/shell/vespria}")
out=$PWD/docs/repeats.png
work=$(mktemp -d)
source tests/e2e/xvfb_session.sh
trap 'stop_session; rm -rf "$work"' EXIT

mkdir -p "$work/VESPRDAT"
printf '%s\n' "049:00 AM Dentist" >"$work/VESPRDAT/MN20265.MDB"
event() {  # UID, start, rule, summary
  printf 'BEGIN:VEVENT\r\nUID:%s\r\nDTSTAMP:20260101T000000Z\r\nDTSTART%s\r\n%bSUMMARY:%s\r\nEND:VEVENT\r\n' "$@"
}
{
  printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\n'
  event holiday@shot ';VALUE=DATE:20260504' '' 'Bank holiday'
  event ana@shot ';VALUE=DATE:19900504' 'RRULE:FREQ=YEARLY\r\n' "Ana's birthday"
  event standup@shot ':20260105T090000' 'RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR\r\n' 'Standup'
  event gym@shot ':20260406T180000' 'RRULE:FREQ=WEEKLY\r\n' 'Gym'
  printf 'END:VCALENDAR\r\n'
} >"$work/VESPRDAT/EVENTS.ICS"

start_display
start_vespria "$binary" "2026-05-04 08:55:00"
wait_for_title "May, 2026"
sleep 1
win=$(window_id "May, 2026")
xdotool windowactivate --sync "$win"
xdotool key Tab Tab Tab Tab
sleep 0.5
mkdir -p docs
import -frame -window "$win" "$out"
echo "wrote $out"
