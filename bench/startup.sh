#!/usr/bin/env bash
# Start-up time and memory of vespria beside a minimal Qt 6 Widgets program
# (bench/minimal_qt: a dialog with a menu bar, a label and a list), in the
# same run under Xvfb with openbox. Time is from exec to the window mapped on
# the screen; memory is the peak resident set (VmHWM) one second after.
# vespria runs three times: on an empty directory; on a month of 1000 notes
# (this month, so it is read at start) beside 20 years of day files; and on
# that same data with an EVENTS.ICS of 1000 repeating notes (daily, weekly,
# monthly and yearly, begun over the last 20 years, about 150 KB), whose
# rules are walked for the days shown at start.
# Prints the median of RUNS runs (default 15) of each and the ratios.
# Usage: bench/startup.sh [BUILD_DIR=build] [RUNS=15]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-15}
cmake --build "$build" --target vespria minimal_qt launch_until_mapped >/dev/null
vespria=$build/shell/vespria
minimal=$build/bench/minimal_qt
launch=$build/bench/launch_until_mapped
work=$(mktemp -d)
source tests/e2e/xvfb_session.sh
# Each data directory gets a reminder agent of its own (see xvfb_session.sh).
stop_agents() {
  local top=$work
  for case_dir in empty full repeats; do work=$top/$case_dir stop_reminder_agent; done
  work=$top
}
trap 'stop_agents; stop_session; rm -rf "$work"' EXIT

mkdir -p "$work/empty" "$work/full/VESPRDAT" "$work/minimal"
month_file="$work/full/VESPRDAT/MN$(date +%Y)$(date +%-m).MDB"
awk 'BEGIN { n = 0
  for (d = 1; d <= 28 && n < 1000; d++)
    for (h = 8; h < 20 && n < 1000; h++)
      for (m = 0; m < 60 && n < 1000; m += 20) {
        hh = h % 12; if (hh == 0) hh = 12
        printf "%02d%d:%02d %s Meeting number %d\n", d, hh, m, (h < 12 ? "AM" : "PM"), n++
      }
}' >"$month_file"
bash scripts/make-diary-data.sh "$work/full/VESPRDAT" 1995 20 >/dev/null
echo "data: $(wc -l <"$month_file") notes in $(basename "$month_file"), $(find "$work/full/VESPRDAT" -name '*.DIA' | wc -l) day files"
cp -r "$work/full" "$work/repeats"
events_file="$work/repeats/VESPRDAT/EVENTS.ICS"
awk -v year="$(date +%Y)" 'BEGIN { ORS = "\r\n"
  split("DAILY WEEKLY MONTHLY YEARLY", freq, " ")
  print "BEGIN:VCALENDAR"; print "VERSION:2.0"; print "PRODID:-//Vespria//Vespria//EN"
  for (i = 0; i < 1000; i++) {
    print "BEGIN:VEVENT"
    printf "UID:startup-repeat-%04d@vespria\r\n", i
    print "DTSTAMP:20260101T120000Z"
    printf "DTSTART:%04d%02d%02dT%02d%02d00\r\n", year - 20 + i % 20, 1 + i % 12, 1 + i % 28, 7 + i % 13, (i % 4) * 15
    printf "SUMMARY:Repeating note %d\r\n", i
    printf "RRULE:FREQ=%s\r\n", freq[1 + i % 4]
    print "END:VEVENT"
  }
  print "END:VCALENDAR"
}' >"$events_file"
echo "data: the same and $(grep -c '^RRULE' "$events_file") repeating notes in EVENTS.ICS ($(($(wc -c <"$events_file") / 1024)) KB)"

start_display
cases="minimal vespria_empty vespria_full vespria_repeats"
for i in $(seq "$runs"); do
  for c in $cases; do
    case $c in
      minimal) dir=$work/minimal; program=$minimal ;;
      vespria_empty) dir=$work/empty; program=$vespria ;;
      vespria_full) dir=$work/full; program=$vespria ;;
      vespria_repeats) dir=$work/repeats; program=$vespria ;;
    esac
    (cd "$dir" && "$launch" 1000 "$program") >>"$work/$c.txt" 2>/dev/null
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-16s %12s %14s\n' program "map (ms)" "peak RSS (KB)"
for c in $cases; do
  t=$(awk '{print $1}' "$work/$c.txt" | median)
  m=$(awk '{print $2}' "$work/$c.txt" | median)
  printf '%-16s %12s %14s\n' "$c" "$t" "$m"
  eval "time_$c=$t mem_$c=$m"
done
for c in vespria_empty vespria_full vespria_repeats; do
  eval "t=\$time_$c m=\$mem_$c"
  awk -v c="$c" -v t="$t" -v m="$m" -v bt="$time_minimal" -v bm="$mem_minimal" \
    'BEGIN { printf "%-16s time %.2fx, memory %.2fx of the minimal program (goals: time at most 1.10x, memory at most 1.25x)\n", c, t / bt, m / bm }'
done
echo "($runs runs each, interleaved; medians)"
