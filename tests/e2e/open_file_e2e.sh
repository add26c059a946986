#!/usr/bin/env bash
# Opening an .ics file with Vespria while its window runs, as a file manager
# does (`vespria FILE.ics`): the second start hands the file to the running
# window over the session bus and exits 0; the window shows the import's
# preview; OK files it, Cancel (Esc) files nothing.
# Usage: open_file_e2e.sh VESPRIA_BINARY [SCREENSHOT_DIR]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
if [ -z "${VESPRIA_E2E_ON_BUS:-}" ]; then
  VESPRIA_E2E_ON_BUS=1 exec dbus-run-session --config-file="$here/../reminders_agent/session.conf" \
    -- bash "$0" "$@"
fi
binary=$(realpath "$1")
shots=${2:-}
work=$(mktemp -d)
source "$here/xvfb_session.sh"
trap 'stop_session; rm -rf "$work"' EXIT
start_display
export XDG_STATE_HOME=$work/state

mkdir -p "$work/VESPRDAT"
printf '179:30 AM Existing\n' >"$work/VESPRDAT/MN202612.MDB"
calendar() {
  printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n%sEND:VCALENDAR\r\n' "$1"
}
mkdir -p "$work/Downloads"
calendar 'BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20261217T093000\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20261224\r\nSUMMARY:Christmas Eve\r\nEND:VEVENT\r\nBEGIN:VJOURNAL\r\nUID:j\r\nDTSTART;VALUE=DATE:20261218\r\nDESCRIPTION:Snow all day\r\nEND:VJOURNAL\r\n' |
  sed 's/\\r\\n/\r\n/g' >"$work/Downloads/invite.ics"
calendar 'BEGIN:VEVENT\r\nUID:c\r\nDTSTART:20261218T150000\r\nSUMMARY:Haircut\r\nEND:VEVENT\r\n' |
  sed 's/\\r\\n/\r\n/g' >"$work/Downloads/second.ics"

start_vespria "$binary" "2026-12-17 10:00:00"
wait_for_title "December, 2026"

# second_start FILE: `vespria FILE` from another folder, as a file manager
# starts it (in the same folder here: the data directory is the same one).
second_start() {
  rm -f "$work/second.status"
  (
    cd "$work"
    status=0
    "$binary" "$1" >"$work/second.log" 2>&1 || status=$?
    echo "$status" >"$work/second.status"
  ) &
  for _ in $(seq 100); do [ -s "$work/second.status" ] && break; sleep 0.1; done
  [ "$(cat "$work/second.status" 2>/dev/null)" = 0 ] ||
    fail "the second start did not hand the file over (status $(cat "$work/second.status" 2>/dev/null), $(cat "$work/second.log"))"
}

# answer TITLE KEY: the window of that title gets the key, as the user's.
answer() {
  wait_for_title "$1"
  xdotool windowactivate --sync "$(window_id "$1")" 2>/dev/null || true
  sleep 0.5
  [ -n "$shots" ] && [ -n "${3:-}" ] && import -window root "$shots/$3"
  xdotool key "$2"
}

second_start Downloads/invite.ics
answer "Import Preview" Return "import-preview.png"
answer "Import" Return
for _ in $(seq 50); do
  grep -q Dentist "$work/VESPRDAT/MN202612.MDB" && break
  sleep 0.1
done
expected=$(printf '179:30 AM Existing\n179:35 AM Dentist\n')
[ "$(cat "$work/VESPRDAT/MN202612.MDB")" = "$expected" ] ||
  fail "the import filed $(cat "$work/VESPRDAT/MN202612.MDB")"
# The all-day event is an all-day note of the events file.
grep -q 'SUMMARY:Christmas Eve' "$work/VESPRDAT/EVENTS.ICS" ||
  fail "the all-day event is not in EVENTS.ICS"
[ "$(cat "$work/VESPRDAT/20261218.DIA")" = "Snow all day" ] || fail "the diary day is missing"
kill -0 "$app_pid" 2>/dev/null || fail "the window is gone"

# Cancel files nothing.
before=$(cd "$work/VESPRDAT" && md5sum -- * | sort)
second_start "$work/Downloads/second.ics"
answer "Import Preview" Escape
sleep 1
[ "$(cd "$work/VESPRDAT" && md5sum -- * | sort)" = "$before" ] || fail "Cancel changed the data"
kill -0 "$app_pid" 2>/dev/null || fail "the window is gone after Cancel"
echo "open file e2e: 1 passed, 0 failed"
