#!/usr/bin/env bash
# `vespria --print-pdf` as a script runs it, with no display: the page of a
# month with notes is read back with pdftotext, and every note and the
# caption are on it; bad arguments and an unwritable file give their statuses.
# Usage: print_pdf_e2e.sh VESPRIA_BINARY
set -euo pipefail
binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"
mkdir VESPRDAT
# December 2026: notes on several days, one day with three in time order,
# an accented one, a UTF-8 one.
printf '\xEF\xBB\xBF' >VESPRDAT/MN202612.MDB
printf '038:00 AM Swim\n' >>VESPRDAT/MN202612.MDB
printf '179:30 AM Dentist\n172:00 PM Tea with Zo\xC3\xAB\n1711:00 AM \xE6\x9D\xB1\xE4\xBA\xAC call\n' >>VESPRDAT/MN202612.MDB
printf '247:00 PM Dinner\n3111:55 PM New Year party\n' >>VESPRDAT/MN202612.MDB
before=$(md5sum VESPRDAT/MN202612.MDB)

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --print-pdf december.pdf --month 2026-12 \
  >out.txt 2>err.txt || fail "status $? ($(cat err.txt))"
[ -s december.pdf ] || fail "no PDF written"
[ "$(md5sum VESPRDAT/MN202612.MDB)" = "$before" ] || fail "the month file changed"
pdftotext -layout december.pdf december.txt
for text in "December, 2026" "8:00 AM Swim" "9:30 AM Dentist" "11:00 AM 東京 call" \
            "2:00 PM Tea with Zoë" "7:00 PM Dinner" "11:55 PM New Year party" \
            "Sunday" "Saturday"; do
  grep -qF "$text" december.txt || fail "\"$text\" is not on the page: $(cat december.txt)"
done
# Day 17's notes in time order.
order=$(grep -oE "9:30 AM Dentist|11:00 AM 東京 call|2:00 PM Tea" december.txt | tr '\n' '|')
[ "$order" = "9:30 AM Dentist|11:00 AM 東京 call|2:00 PM Tea|" ] || fail "day 17 in order: $order"
[ "$(pdfinfo december.pdf | sed -n 's/^Pages: *//p')" = 1 ] || fail "not one page"

status=0
"$binary" --print-pdf bad.pdf --month 2026-13 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "a month that is none gave $status"
status=0
"$binary" --print-pdf bad.pdf --month 0999-12 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "a month before the calendar's years gave $status"
status=0
"$binary" --month 2026-12 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "--month without --print-pdf gave $status"
[ ! -e bad.pdf ] || fail "a bad argument wrote a file"
status=0
QT_QPA_PLATFORM=offscreen "$binary" --print-pdf "$work/no/such/dir/x.pdf" --month 2026-12 2>/dev/null || status=$?
[ "$status" = 1 ] || fail "an unwritable file gave $status"
echo "print_pdf_e2e: ok"
