#!/usr/bin/env bash
# Reminders with a real notification daemon: dunst under Xvfb on a private
# session bus, the agent on a faked clock that starts at 9:29:50 beside a
# 9:30 note. The note is shown within 15 s and only once, and the day's
# all-day note (due at 9:00 AM) once as missed; after the clock jumps forward
# past a weekly 10:00 repeat and a 10:30 note, each is shown once as missed;
# the notification's Open starts the window on the day.
# Usage: reminders_e2e.sh VESPRIA_BINARY
set -euo pipefail
here=$(dirname "$(realpath "$0")")
if [ -z "${VESPRIA_E2E_ON_BUS:-}" ]; then
  VESPRIA_E2E_ON_BUS=1 exec dbus-run-session --config-file="$here/../reminders_agent/session.conf" \
    -- bash "$0" "$@"
fi
binary=$(realpath "$1")
work=$(mktemp -d)
source "$here/xvfb_session.sh"
dunst_pid=""
agent_pid=""
trap '[ -n "$agent_pid" ] && kill "$agent_pid" 2>/dev/null; [ -n "$dunst_pid" ] && kill "$dunst_pid" 2>/dev/null; stop_session; rm -rf "$work"' EXIT
start_display
export XDG_STATE_HOME=$work/state

mkdir -p "$work/VESPRDAT"
printf '069:30 AM Dentist\n0610:30 AM Missed call\n' >"$work/VESPRDAT/MN20245.MDB"
# Every Monday at 10:00 from 29 April, and a holiday on Monday 6 May.
printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 PRODID:-//Test//EN \
  BEGIN:VEVENT UID:standup@e2e DTSTAMP:20240101T000000Z DTSTART:20240429T100000 \
  RRULE:FREQ=WEEKLY SUMMARY:Standup END:VEVENT \
  BEGIN:VEVENT UID:holiday@e2e DTSTAMP:20240101T000000Z "DTSTART;VALUE=DATE:20240506" \
  SUMMARY:Holiday END:VEVENT END:VCALENDAR >"$work/VESPRDAT/EVENTS.ICS"

dunst >"$work/dunst.log" 2>&1 &
dunst_pid=$!
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
    grep -q 'boolean true' && break
  sleep 0.1
done

# The clock the agent sees: read from a file, so the test can move it. The
# kernel does not know of that clock, so moving it wakes no one: the agent's
# test seam VESPRIA_REMINDER_MAX_SLEEP_MS makes it look at least every second.
libfaketime=$(find /usr/lib -name libfaketime.so.1 | head -n 1)
[ -n "$libfaketime" ] || fail "libfaketime not found"
echo "@2024-05-06 09:29:50" >"$work/clock"
(cd "$work" && LD_PRELOAD=$libfaketime FAKETIME_TIMESTAMP_FILE="$work/clock" FAKETIME_NO_CACHE=1 \
  FAKETIME_DONT_FAKE_MONOTONIC=1 VESPRIA_REMINDER_MAX_SLEEP_MS=1000 \
  exec "$binary" --reminders >"$work/agent.log" 2>&1) &
agent_pid=$!

# How many notifications dunst showed with that summary.
count_summary() {
  # Shown notifications go to the history once closed; close them first.
  dunstctl close-all >/dev/null 2>&1 || true
  dunstctl history 2>/dev/null | grep -c "\"$1\"" || true
}

seen=""
for _ in $(seq 150); do
  if [ "$(count_summary "9:30 AM Dentist")" -ge 1 ]; then seen=yes; break; fi
  sleep 0.1
done
[ -n "$seen" ] || fail "9:30 AM Dentist not shown within 15 s (agent: $(cat "$work/agent.log"))"
sleep 3
[ "$(count_summary "9:30 AM Dentist")" = 1 ] || fail "9:30 AM Dentist shown more than once"
[ "$(count_summary "missed, All day: Holiday")" = 1 ] ||
  fail "the all-day note was not shown once as missed (agent: $(cat "$work/agent.log"))"

# A suspend of an hour and a quarter: the wall clock jumps, the monotonic one does not.
echo "@2024-05-06 10:45:00" >"$work/clock"
seen=""
for _ in $(seq 450); do
  if [ "$(count_summary "missed, 10:30 AM Missed call")" -ge 1 ]; then seen=yes; break; fi
  sleep 0.1
done
[ -n "$seen" ] || fail "the missed 10:30 note was not shown after the jump (agent: $(cat "$work/agent.log"))"
sleep 2
[ "$(count_summary "missed, 10:30 AM Missed call")" = 1 ] || fail "the missed note came twice"
[ "$(count_summary "missed, 10:00 AM Standup")" = 1 ] || fail "the weekly repeat did not come once as missed"
[ "$(count_summary "missed, All day: Holiday")" = 1 ] || fail "the all-day note came again after the jump"
[ "$(count_summary "9:30 AM Dentist")" = 1 ] || fail "9:30 AM Dentist came again after the jump"

# Open: a notification still on screen, clicked through dunst, starts the
# window on its day.
printf '069:30 AM Dentist\n0610:30 AM Missed call\n0610:45 AM Open me\n' \
  >"$work/VESPRDAT/MN20245.MDB.new"
mv "$work/VESPRDAT/MN20245.MDB.new" "$work/VESPRDAT/MN20245.MDB"
for _ in $(seq 50); do
  dunstctl count displayed 2>/dev/null | grep -q '^[1-9]' && break
  sleep 0.1
done
dunstctl action 0 >/dev/null 2>&1 || fail "dunst has no notification to act on"
wait_for_title "May, 2024"
# VESPRIA_E2E_SHOTS=dir keeps a picture of the screen with the window opened.
if [ -n "${VESPRIA_E2E_SHOTS:-}" ]; then
  sleep 1
  import -window root "$VESPRIA_E2E_SHOTS/reminder-opened-day.png"
fi
window=$(xdotool getwindowpid "$(window_id "May, 2024")")
kill "$window" 2>/dev/null || true
echo "PASS"
