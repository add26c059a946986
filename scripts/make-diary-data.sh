#!/bin/sh
# Makes a diary data directory for timing the search: a 2 KB diary text for
# every day of YEARS years from FIRST_YEAR on (every fourth year a leap year,
# as the calendar has it), in DIR/YYYYMMDD.DIA, written as the program writes
# them: 8-bit text, CR LF line breaks, no terminator.
#
#   scripts/make-diary-data.sh DIR [FIRST_YEAR=1995] [YEARS=20]
#
# The texts are made of ordinary words from a fixed seed, so every run makes
# the same files; none holds a digit, so a phrase with one occurs nowhere.
# With UTF8_EVERY=N, every Nth file is UTF-8 (it begins with EF BB BF) and
# its words include Polish, Chinese and an emoji.
set -eu
if [ $# -lt 1 ]; then
  echo "usage: $0 DIR [FIRST_YEAR] [YEARS]" >&2
  exit 2
fi
dir=$1
first=${2:-1995}
years=${3:-20}
mkdir -p "$dir"
# Bytes, not characters: the texts are cut at 2048 bytes.
export LC_ALL=C
awk -v dir="$dir" -v first="$first" -v years="$years" -v utf8every="${UTF8_EVERY:-0}" 'BEGIN {
  srand(1995)
  n = split("the a of and to in it was we went home rain sun wind garden letter " \
            "Paris market walked talked dinner friends quiet morning evening train " \
            "read wrote slept early late coffee bread river bridge church square " \
            "tired happy long short day week again later soon never always", words, " ")
  split("31 28 31 30 31 30 31 31 30 31 30 31", length_of, " ")
  m = split("\305\201\303\263d\305\272 \346\235\261\344\272\254 \360\237\230\200 " \
            "za\305\274\303\263\305\202\304\207 g\304\231\305\233l\304\205", wide, " ")
  files = 0
  for (year = first; year < first + years; year++) {
    for (month = 1; month <= 12; month++) {
      last = length_of[month] + (month == 2 && year % 4 == 0 ? 1 : 0)
      for (day = 1; day <= last; day++) {
        utf8 = utf8every > 0 && files % utf8every == 0
        text = utf8 ? "\357\273\277" : ""
        line = 0
        while (length(text) < 2048) {
          word = utf8 && rand() < 0.2 ? wide[int(rand() * m) + 1] : words[int(rand() * n) + 1]
          if (line + length(word) > 70) {
            text = text "\r\n"
            line = 0
          } else if (line > 0) {
            text = text " "
            line++
          }
          text = text word
          line += length(word)
        }
        path = sprintf("%s/%d%02d%02d.DIA", dir, year, month, day)
        printf "%s", substr(text, 1, 2048) > path
        close(path)
        files++
      }
    }
  }
  printf "%d day files of 2048 bytes in %s (every %s UTF-8)\n", files, dir, utf8every
}'
