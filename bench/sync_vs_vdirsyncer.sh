#!/bin/sh
# Times `vespria --sync` beside vdirsyncer over the same items, each against
# an empty Radicale of its own on 127.0.0.1: a first sync (everything goes up)
# and a second with nothing changed, whose requests are counted from
# Radicale's log. The data: YEARS years from 2006 on with three notes a day
# and a 500-byte diary text every day (20 years: 21,915 notes and 7,305
# days), as bench/exchange_bench makes them. vdirsyncer gets the same items
# as `vespria --export` writes them, one .ics file per item in a vdir.
#
#   bench/sync_vs_vdirsyncer.sh [BUILD_DIR=build]      YEARS=20 by default
#
# Both servers are Radicale with its file storage, minus the scans of the
# whole calendar it makes on each upload (bench/radicale_bench_storage.py),
# which at 20 years cost either client hours; RADICALE_SCANS=1 keeps them.
#
# Not run in CI. Needs the `vespria` target built in BUILD_DIR, radicale,
# htpasswd, dbus-run-session and gnome-keyring (scripts/install-deps.sh
# installs them) and vdirsyncer, which is only for this comparison: it is
# installed here with apt-get when missing (as root), else the script says so.
# Everything, HOME included, lives in a temporary directory removed at the end.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")

# The session bus and an unlocked keyring the sync keeps its password in.
if [ -z "${SYNC_BENCH_INNER:-}" ]; then
  build=$(cd "${1:-$source_dir/build}" && pwd)
  [ -x "$build/shell/vespria" ] || { echo "no $build/shell/vespria: build the vespria target" >&2; exit 2; }
  if ! command -v vdirsyncer >/dev/null; then
    if [ "$(id -u)" = 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y vdirsyncer >/dev/null
    else
      echo "vdirsyncer is missing: apt-get install vdirsyncer" >&2
      exit 2
    fi
  fi
  SYNC_BENCH_INNER=1 exec dbus-run-session \
    --config-file="$source_dir/tests/reminders_agent/session.conf" -- \
    "$source_dir/tests/secrets/with_keyring.sh" "$0" "$build"
fi

build=$1
vespria=$build/shell/vespria
years=${YEARS:-20}
user=ann
password=bench-Pa55word
runs=${RUNS:-5}
# Radicale's file storage scans the whole calendar on every upload (see
# radicale_bench_storage.py): left out unless RADICALE_SCANS=1.
storage_type="type = radicale_bench_storage"
[ "${RADICALE_SCANS:-0}" = 1 ] && storage_type=""
# On a memory file system when there is one, so neither side waits on a disk.
base=/dev/shm
[ -d "$base" ] || base=${TMPDIR:-/tmp}
root=$(mktemp -d "$base/vespria-syncbench-XXXXXX")
servers=""
cleanup() {
  for pid in $servers; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT INT TERM
export HOME=$root/home XDG_CONFIG_HOME=$root/home/.config QT_QPA_PLATFORM=offscreen
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY
mkdir -p "$HOME"

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# An empty Radicale in $root/$1, as the sync tests start it, with every
# request logged (level info) so they can be counted. Sets $port.
start_radicale() {
  dir=$root/$1
  mkdir -p "$dir"
  port=$(free_port)
  htpasswd -b -m -c "$dir/users" "$user" "$password" 2>/dev/null
  cat >"$dir/radicale.conf" <<EOF
[server]
hosts = 127.0.0.1:$port
[auth]
type = htpasswd
htpasswd_filename = $dir/users
htpasswd_encryption = md5
delay = 0
[rights]
type = owner_only
[storage]
filesystem_folder = $dir/collections
$storage_type
[web]
type = none
[logging]
level = info
mask_passwords = True
EOF
  HOME=$dir PYTHONPATH=$here radicale -C "$dir/radicale.conf" >"$dir/server.log" 2>&1 &
  servers="$servers $!"
  for _ in $(seq 300); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && return
    sleep 0.1
  done
  echo "Radicale in $dir did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
}

# Requests Radicale logged since the line count $2 of its log $1.
requests_since() {
  tail -n +"$(($2 + 1))" "$1" | grep -c ' request for ' || true
}
lines() { wc -l <"$1"; }

# The median of the times on standard input.
median() { sort -n | awk '{ t[NR] = $1 } END { print NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }

# Seconds, with milliseconds, that a command takes; its output goes to $out.
now() { date +%s.%N; }
timed() {
  start=$(now)
  "$@" >"$out" 2>&1 || { echo "failed ($?): $*" >&2; cat "$out" >&2; exit 1; }
  end=$(now)
  echo "$end - $start" | bc
}

# --- The data: three notes a day, a 500-byte diary text every day. ---
data=$root/vespria
mkdir -p "$data/VESPRDAT"
LC_ALL=C awk -v dir="$data/VESPRDAT" -v years="$years" 'BEGIN {
  text = sprintf("%480s", ""); gsub(/ /, "x", text); text = text ", one, two\r\nthree"
  split("31 28 31 30 31 30 31 31 30 31 30 31", days, " ")
  for (year = 2006; year < 2006 + years; year++)
    for (month = 1; month <= 12; month++) {
      leap = month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)
      monthFile = sprintf("%s/MN%d%d.MDB", dir, year, month)
      for (day = 1; day <= days[month] + leap; day++) {
        printf "%02d8:30 AM Stand-up meeting\n%02d12:00 PM Lunch with Anna\n%02d6:45 PM Swimming, lane 4\n",
               day, day, day > monthFile
        dayFile = sprintf("%s/%d%02d%02d.DIA", dir, year, month, day)
        printf "%s", text > dayFile
        close(dayFile)
      }
      close(monthFile)
    }
}'
echo "data: $years years from 2006, $(ls "$data/VESPRDAT" | grep -c MDB) month files, $(ls "$data/VESPRDAT" | grep -c DIA) day files"
out=$root/out.txt

# --- vespria --sync ---
start_radicale radicale-vespria
vlog=$root/radicale-vespria/server.log
cd "$data"
mark=$(lines "$vlog")
v_first=$(printf '%s\n' "$password" | timed "$vespria" --sync --server "http://127.0.0.1:$port/" \
  --user "$user" --password-stdin)
v_first_out=$(cat "$out")
v_first_requests=$(requests_since "$vlog" "$mark")
mark=$(lines "$vlog")
touch "$root/before-second"
sleep 0.01
v_second=$(timed "$vespria" --sync)
# Files here the no-change sync wrote (its own state included), by name.
v_local_writes=$(cd "$data" && find VESPRDAT -type f -newer "$root/before-second" | tr '\n' ' ')
v_second_out=$(cat "$out")
v_second_requests=$(requests_since "$vlog" "$mark")
v_second_writes=$(tail -n +"$((mark + 1))" "$vlog" | grep ' request for ' |
  grep -c -E '(PUT|DELETE|MKCALENDAR|PROPPATCH|MOVE) request' || true)
# More runs of the no-change sync, for a median on this shared machine.
touch "$root/before-later"
sleep 0.01
v_second=$( (echo "$v_second"; for _ in $(seq 2 "$runs"); do timed "$vespria" --sync; done) | median)
v_later_writes=$(cd "$data" && find VESPRDAT -type f -newer "$root/before-later" | tr '\n' ' ')
echo "vespria, first sync: $v_first s, $v_first_requests requests: $v_first_out"
echo "vespria, no-change sync: $v_second s (median of $runs), $v_second_requests requests ($v_second_writes writing), files here written: ${v_local_writes:-none}; $v_second_out"
echo "vespria, the later no-change syncs wrote here: ${v_later_writes:-nothing}"

# --- vdirsyncer over the same items, one .ics per item ---
"$vespria" --export "$root/all.ics" >/dev/null
vdir=$root/vdir
mkdir -p "$vdir"
# Each VEVENT or VJOURNAL goes into a file of its own, with the calendar's
# header and any time zones it holds (a generated data set names none).
LC_ALL=C awk -v dir="$vdir" '
  { sub(/\r$/, "") }
  /^BEGIN:VCALENDAR$/ { next }
  /^END:VCALENDAR$/ { next }
  /^(VERSION|PRODID|CALSCALE|METHOD):/ && depth == 0 { head = head $0 "\r\n"; next }
  /^BEGIN:/ { depth++ }
  depth > 0 { item = item $0 "\r\n" }
  /^UID:/ && depth == 1 { uid = substr($0, 5) }
  /^END:/ {
    if (--depth == 0) {
      if (item ~ /^BEGIN:VTIMEZONE/) { zones = zones item }
      else {
        name = uid; gsub(/[^A-Za-z0-9@._-]/, "_", name)
        file = dir "/" name ".ics"
        printf "BEGIN:VCALENDAR\r\n%s%sEND:VCALENDAR\r\n", head zones, item > file
        close(file); items++
      }
      item = ""; uid = ""
    }
  }
  END { printf "%d items\n", items > "/dev/stderr" }' "$root/all.ics" 2>"$root/split.txt"
echo "vdir: $(cat "$root/split.txt") from vespria --export"

start_radicale radicale-vdirsyncer
dlog=$root/radicale-vdirsyncer/server.log
calendar=http://127.0.0.1:$port/$user/bench/
curl -s -f -u "$user:$password" -X MKCALENDAR "$calendar" >/dev/null
mkdir -p "$root/vdirsyncer-status"
export VDIRSYNCER_CONFIG=$root/vdirsyncer.conf
cat >"$VDIRSYNCER_CONFIG" <<EOF
[general]
status_path = "$root/vdirsyncer-status"

[pair bench]
a = "local"
b = "server"
collections = null

[storage local]
type = "filesystem"
path = "$vdir"
fileext = ".ics"

[storage server]
type = "caldav"
url = "$calendar"
username = "$user"
password = "$password"
EOF
d_discover=$(timed vdirsyncer discover)
mark=$(lines "$dlog")
d_first=$(timed vdirsyncer sync)
d_first_requests=$(requests_since "$dlog" "$mark")
mark=$(lines "$dlog")
d_second=$(timed vdirsyncer sync)
d_second_requests=$(requests_since "$dlog" "$mark")
d_second=$( (echo "$d_second"; for _ in $(seq 2 "$runs"); do timed vdirsyncer sync; done) | median)
d_stored=$(ls "$root/radicale-vdirsyncer/collections/collection-root/$user/bench" | grep -c '\.ics$' || true)
v_stored=$(ls "$root/radicale-vespria/collections/collection-root/$user/vespria" | grep -c '\.ics$' || true)
echo "vdirsyncer: discover $d_discover s; first sync: $d_first s, $d_first_requests requests; no-change sync: $d_second s (median of $runs), $d_second_requests requests"
echo "items on the servers: vespria's $v_stored, vdirsyncer's $d_stored"

echo
echo "| $years years | vespria --sync | vdirsyncer | Ratio | Goal |"
echo "|---|---|---|---|---|"
printf '| first sync | %.2f s | %.2f s | %.2f× | |\n' "$v_first" "$d_first" "$(echo "$v_first / $d_first" | bc -l)"
printf '| no-change sync | %.3f s | %.3f s | %.3f× | ≤ 0.2× |\n' "$v_second" "$d_second" "$(echo "$v_second / $d_second" | bc -l)"
printf '| requests of the no-change sync | %d | %d | | ≤ 2 |\n' "$v_second_requests" "$d_second_requests"
