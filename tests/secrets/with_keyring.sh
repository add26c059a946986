#!/usr/bin/env bash
# Runs a test program beside a real secret store: GNOME Keyring's daemon,
# its login keyring created and unlocked, on the session bus this runs on
# (start it under dbus-run-session). Its files go to a home of its own.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config
export XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The keyring's own password comes on standard input. The daemon leaves
# with the session bus it serves, when dbus-run-session ends.
printf 'keyring password' | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
# The daemon may take its name on the bus after it has gone to the
# background; a loaded machine showed it. Wait for it (at most 30 s).
for _ in $(seq 300); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
    grep -q 'boolean true' && break
  sleep 0.1
done
"$@"
