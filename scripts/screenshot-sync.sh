#!/usr/bin/env bash
# Sync in the window, tried as a user would and photographed: a Radicale on
# 127.0.0.1 with a user, GNOME Keyring on a private session bus, the real
# program under Xvfb. File, Sync... is filled in, Find calendars lists the
# calendars, Sync now sends the notes; the server stopped in the middle of a
# sync shows "Syncing…"; a note changed on the server and here is asked
# about. Writes docs/sync-dialog.png, docs/sync-syncing.png,
# docs/sync-done.png, docs/sync-conflict.png and, after a wrong password,
# docs/sync-refused.png and docs/sync-refused-line.png.
# Usage: scripts/screenshot-sync.sh [VESPRIA_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${VESPRIA_IN_SESSION:-}" ]; then
  exec dbus-run-session --config-file=tests/reminders_agent/session.conf -- \
    env VESPRIA_IN_SESSION=1 bash "$0" "$@"
fi
binary=$(realpath "${1:-build/shell/vespria}")
docs=$PWD/docs
other_device=$PWD/tests/sync/other_device.py
work=$(mktemp -d)
radicale_pid=""
source tests/e2e/xvfb_session.sh
trap 'stop_session; [ -n "$radicale_pid" ] && kill -CONT "$radicale_pid" 2>/dev/null; [ -n "$radicale_pid" ] && kill "$radicale_pid" 2>/dev/null; rm -rf "$work"' EXIT

# The server: Radicale with one htpasswd user, on a free port.
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
password='Tr0ub4dor&3-ann'
mkdir -p "$work/radicale"
htpasswd -b -m -c "$work/radicale/users" ann "$password" >/dev/null 2>&1
cat >"$work/radicale/radicale.conf" <<EOF
[server]
hosts = 127.0.0.1:$port
[auth]
type = htpasswd
htpasswd_filename = $work/radicale/users
htpasswd_encryption = md5
delay = 0
[rights]
type = owner_only
[storage]
filesystem_folder = $work/radicale/collections
[web]
type = none
EOF
HOME=$work/radicale radicale -C "$work/radicale/radicale.conf" >"$work/radicale.log" 2>&1 &
radicale_pid=$!
for _ in $(seq 100); do /usr/bin/python3 -c "import socket; socket.create_connection(('127.0.0.1', $port))" 2>/dev/null && break; sleep 0.1; done
server=http://127.0.0.1:$port/

# A calendar made by another client, with a name.
curl -s -u "ann:$password" -X MKCALENDAR "${server}ann/home/" -H 'Content-Type: application/xml' \
  --data '<?xml version="1.0"?><c:mkcalendar xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:set><d:prop><d:displayname>Home</d:displayname></d:prop></d:set></c:mkcalendar>' >/dev/null

# The data: notes, a repeat and a diary day.
mkdir -p "$work/VESPRDAT"
printf '%s\n' "179:30 AM Dentist" "1712:30 PM Lunch with Ana" "184:00 PM Call the bank" >"$work/VESPRDAT/MN202612.MDB"
printf 'Snow all day.\r\nThe river froze at the bridge.' >"$work/VESPRDAT/20261217.DIA"

start_display
# The keyring answers on this session's bus, unlocked, its files in the work directory.
export XDG_DATA_HOME=$work/share XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf 'keyring password' | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null

start_vespria "$binary" "2026-12-17 10:00:00"
title="December, 2026"
wait_for_title "$title"
win=$(window_id "$title")
xdotool windowactivate --sync "$win"
sleep 0.5

# File, Sync...: the address, the user and the password; Find calendars.
xdotool key alt+f s
wait_for_title "Sync"
dialog=$(window_id "Sync")
xdotool type --delay 5 "$server"
xdotool key Tab
xdotool type --delay 5 ann
xdotool key Tab
xdotool type --delay 5 "$password"
xdotool key alt+f
sleep 2
xdotool key Down
xdotool key alt+e Down Down
sleep 0.5
import -frame -window "$dialog" "$docs/sync-dialog.png"
echo "wrote $docs/sync-dialog.png"
# Sync now.
xdotool key alt+n
sleep 3
import -frame -window "$win" "$docs/sync-done.png"
echo "wrote $docs/sync-done.png"
CALDAV_USER=ann CALDAV_PASSWORD=$password /usr/bin/python3 "$other_device" "${server}ann/home/" list

# The server stops answering in the middle of a sync: the window says so and goes on.
kill -STOP "$radicale_pid"
xdotool key F5
sleep 1
xdotool key Next
sleep 0.5
import -frame -window "$win" "$docs/sync-syncing.png"
echo "wrote $docs/sync-syncing.png"
kill -CONT "$radicale_pid"
sleep 3
xdotool key Prior

# The server killed in the middle of a sync, then started again: the next
# sync picks up, nothing doubled.
kill -STOP "$radicale_pid"
xdotool key F5
sleep 1
kill -KILL "$radicale_pid"
sleep 2
xdotool key Return  # the box that tells of it
HOME=$work/radicale radicale -C "$work/radicale/radicale.conf" >>"$work/radicale.log" 2>&1 &
radicale_pid=$!
for _ in $(seq 100); do /usr/bin/python3 -c "import socket; socket.create_connection(('127.0.0.1', $port))" 2>/dev/null && break; sleep 0.1; done
xdotool key F5
sleep 3
CALDAV_USER=ann CALDAV_PASSWORD=$password /usr/bin/python3 "$other_device" "${server}ann/home/" list

# The other device changes the dentist; here it is changed too.
CALDAV_USER=ann CALDAV_PASSWORD=$password /usr/bin/python3 "$other_device" "${server}ann/home/" change \
  20261217T093000-note@vespria "Dentist at noon"
printf '%s\n' "179:30 AM Dentist, Dr. Okafor" "1712:30 PM Lunch with Ana" "184:00 PM Call the bank" \
  >"$work/VESPRDAT/MN202612.MDB"
sleep 2
xdotool key F5
wait_for_title "Sync"
sleep 0.5
import -frame -window "$(window_id "Sync")" "$docs/sync-conflict.png"
echo "wrote $docs/sync-conflict.png"
xdotool key alt+y
sleep 3
CALDAV_USER=ann CALDAV_PASSWORD=$password /usr/bin/python3 "$other_device" "${server}ann/home/" list
tr '\n' '|' <"$work/VESPRDAT/MN202612.MDB"; echo

# A wrong password: told once, and the window goes on.
xdotool key alt+f s
wait_for_title "Sync"
xdotool key alt+p ctrl+a
xdotool type --delay 5 not-the-password
xdotool key alt+n
wait_for_title "Sync"
sleep 1
import -frame -window "$(window_id "Sync")" "$docs/sync-refused.png"
echo "wrote $docs/sync-refused.png"
xdotool key Return
sleep 1
import -frame -window "$win" "$docs/sync-refused-line.png"
echo "wrote $docs/sync-refused-line.png"
cat "$work/vespria.log"
