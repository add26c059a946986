#!/usr/bin/env bash
# The reminder agent's resident memory and CPU while it waits, beside a
# minimal QCoreApplication (bench/minimal_core) and the same holding a session
# bus connection (the floor of any Qt D-Bus program), all idle for SECONDS
# (default 300) under Xvfb with dunst on a private session bus. The agent has
# 1000 notes this month on later days, so every wake walks them all; it sleeps
# on the wall clock until the next of them (or midnight). `vespria --reminders`
# becomes vespria-reminders (same process), which is what is measured. CPU is
# counted from a few seconds after the start to the end of the idle period
# and scaled to an hour and a day.
# Usage: bench/reminder_agent_footprint.sh [BUILD_DIR=build] [SECONDS=300]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [ -z "${VESPRIA_BENCH_ON_BUS:-}" ]; then
  VESPRIA_BENCH_ON_BUS=1 exec dbus-run-session \
    --config-file="$root/tests/reminders_agent/session.conf" -- bash "$0" "$@"
fi
build=$(realpath "${1:-build}")
seconds=${2:-300}
cmake --build "$build" --target vespria minimal_core minimal_core_on_bus >/dev/null
work=$(mktemp -d)
source tests/e2e/xvfb_session.sh
dunst_pid=""
agent_pid=""
minimal_pid=""
bus_pid=""
trap 'for p in $agent_pid $minimal_pid $bus_pid $dunst_pid; do kill "$p" 2>/dev/null || true; done; stop_session; rm -rf "$work"' EXIT
start_display
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config
dunst >"$work/dunst.log" 2>&1 &
dunst_pid=$!
sleep 1

# 1000 notes on days after today (or none left this month: the next month's).
mkdir -p "$work/VESPRDAT"
awk -v today="$(date +%-d)" -v last="$(date -d "$(date +%Y-%m-01) +1 month -1 day" +%-d)" '
  BEGIN { n = 0
    for (d = today + 1; d <= last && n < 1000; d++)
      for (h = 8; h < 20 && n < 1000; h++)
        for (m = 0; m < 60 && n < 1000; m += 5) {
          hh = h % 12; if (hh == 0) hh = 12
          printf "%02d%d:%02d %s Meeting number %d\n", d, hh, m, (h < 12 ? "AM" : "PM"), n++
        }
  }' >"$work/VESPRDAT/MN$(date +%Y)$(date +%-m).MDB"

(cd "$work" && exec "$build/shell/vespria" --reminders >"$work/agent.log" 2>&1) &
agent_pid=$!
"$build/bench/minimal_core" &
minimal_pid=$!
"$build/bench/minimal_core_on_bus" &
bus_pid=$!
sleep 3

# Time on a CPU in nanoseconds (the scheduler's count, finer than clock ticks).
ticks() { awk '{ print $1 }' "/proc/$1/schedstat"; }
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
hwm_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status"; }
# The part of the resident memory no other process shares (heap, stacks).
anon_kb() { awk '/^RssAnon/ { print $2 }' "/proc/$1/status"; }
hz=1000000000
agent_start=$(ticks "$agent_pid")
minimal_start=$(ticks "$minimal_pid")
bus_start=$(ticks "$bus_pid")
sleep "$seconds"
kill -0 "$agent_pid" || { cat "$work/agent.log"; fail "the agent is gone"; }
agent_cpu=$(( $(ticks "$agent_pid") - agent_start ))
minimal_cpu=$(( $(ticks "$minimal_pid") - minimal_start ))
bus_cpu=$(( $(ticks "$bus_pid") - bus_start ))

report() {  # name pid cpu_ticks
  awk -v name="$1" -v rss="$(rss_kb "$2")" -v hwm="$(hwm_kb "$2")" -v anon="$(anon_kb "$2")" \
    -v t="$3" -v hz="$hz" -v s="$seconds" 'BEGIN {
      cpu = t / hz
      printf "| %s | %.1f MB | %.1f MB | %.2f MB | %.4f s in %d s | %.3f s | %.2f s |\n",
        name, rss / 1024, hwm / 1024, anon / 1024, cpu, s, cpu * 3600 / s, cpu * 86400 / s }'
}
echo "| Program | Resident | Peak resident | Private | CPU while idle | CPU an hour | CPU a day |"
echo "|---|---|---|---|---|---|---|"
report "minimal QCoreApplication" "$minimal_pid" "$minimal_cpu"
report "minimal QCoreApplication on the session bus" "$bus_pid" "$bus_cpu"
report "vespria --reminders" "$agent_pid" "$agent_cpu"
awk -v a="$(rss_kb "$agent_pid")" -v m="$(rss_kb "$minimal_pid")" -v b="$(rss_kb "$bus_pid")" \
  'BEGIN { printf "Resident memory: %.2f× the minimal program (the one on the bus: %.2f×)\n", a / m, b / m }'
