#!/bin/sh
# Makes month notes files for timing and trying: three notes on every day of
# YEARS years from FIRST_YEAR on, in DIR/MNYYYYM.MDB, as the program writes
# them (the day in two digits, the schedule line, LF). Fixed texts, so every
# run makes the same files.
#
#   scripts/make-notes-data.sh DIR [FIRST_YEAR=2007] [YEARS=20]
set -eu
if [ $# -lt 1 ]; then
  echo "usage: $0 DIR [FIRST_YEAR] [YEARS]" >&2
  exit 2
fi
dir=$1
first=${2:-2007}
years=${3:-20}
mkdir -p "$dir"
export LC_ALL=C
awk -v dir="$dir" -v first="$first" -v years="$years" 'BEGIN {
  split("31 28 31 30 31 30 31 31 30 31 30 31", length_of, " ")
  split("Dentist,Choir practice,Call the bank,Team meeting,Lunch with Ana,Train to Leeds", what, ",")
  for (y = first; y < first + years; y++) {
    for (m = 1; m <= 12; m++) {
      file = sprintf("%s/MN%d%d.MDB", dir, y, m)
      days = length_of[m] + (m == 2 && y % 4 == 0 ? 1 : 0)
      for (d = 1; d <= days; d++) {
        n = y * 372 + m * 31 + d
        printf "%02d9:30 AM %s\n", d, what[n % 6 + 1] > file
        printf "%02d12:30 PM %s\n", d, what[(n + 2) % 6 + 1] > file
        printf "%02d6:00 PM %s\n", d, what[(n + 4) % 6 + 1] > file
      }
      close(file)
    }
  }
}'
