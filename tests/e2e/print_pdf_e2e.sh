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
# A weekly repeat on Tuesdays and an all-day note, from the events file.
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n%b%b%bEND:VCALENDAR\r\n' \
  'BEGIN:VEVENT\r\nUID:standup@test\r\nDTSTAMP:20260101T000000Z\r\n' \
  'DTSTART:20261201T080000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n' \
  'BEGIN:VEVENT\r\nUID:eve@test\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20261224\r\nDTEND;VALUE=DATE:20261225\r\nSUMMARY:Christmas Eve\r\nEND:VEVENT\r\n' \
  >VESPRDAT/EVENTS.ICS
before=$(md5sum VESPRDAT/MN202612.MDB VESPRDAT/EVENTS.ICS)

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --print-pdf december.pdf --month 2026-12 \
  >out.txt 2>err.txt || fail "status $? ($(cat err.txt))"
[ -s december.pdf ] || fail "no PDF written"
[ "$(md5sum VESPRDAT/MN202612.MDB VESPRDAT/EVENTS.ICS)" = "$before" ] || fail "a data file changed"
pdftotext -layout december.pdf december.txt
for text in "December 2026" "8:00 AM Swim" "9:30 AM Dentist" "11:00 AM 東京 call" \
            "2:00 PM Tea with Zoë" "7:00 PM Dinner" "11:55 PM New Year party" \
            "Sunday" "Saturday"; do
  grep -qF "$text" december.txt || fail "\"$text\" is not on the page: $(cat december.txt)"
done
grep -qF "Christmas Eve" december.txt || fail "the all-day note is not on the page"
# Every Tuesday of December 2026 (1, 8, 15, 22, 29) has the repeat.
[ "$(grep -oF "Standup" december.txt | wc -l)" = 5 ] || fail "not five Standups: $(cat december.txt)"
# Day 17's notes in time order.
order=$(grep -oE "9:30 AM Dentist|11:00 AM 東京 call|2:00 PM Tea" december.txt | tr '\n' '|')
[ "$order" = "9:30 AM Dentist|11:00 AM 東京 call|2:00 PM Tea|" ] || fail "day 17 in order: $order"
[ "$(pdfinfo december.pdf | sed -n 's/^Pages: *//p')" = 1 ] || fail "not one page"
[ "$(pdfinfo december.pdf | sed -n 's/^Title: *//p')" = "December 2026" ] || fail "the PDF's title"

# January's page is a printout, not the window: "January 2026", not "Janurary,2026".
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --print-pdf january.pdf --month 2026-01 >out.txt 2>err.txt || fail "January: status $?"
pdftotext -layout january.pdf - | grep -qF "January 2026" || fail "January's page: $(pdftotext january.pdf -)"
[ "$(pdfinfo january.pdf | sed -n 's/^Title: *//p')" = "January 2026" ] || fail "January's title"

# A damaged events file is told, left as it is, and the month's own notes print.
printf 'BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n' >VESPRDAT/EVENTS.ICS
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --print-pdf damaged.pdf --month 2026-12 \
  >out.txt 2>err.txt || fail "a damaged events file gave status $?"
grep -qF "EVENTS.ICS" err.txt || fail "the damaged events file was not told: $(cat err.txt)"
[ "$(cat VESPRDAT/EVENTS.ICS)" = "$(printf 'BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n')" ] || fail "the damaged file changed"
pdftotext -layout damaged.pdf - | grep -qF "9:30 AM Dentist" || fail "the month's notes did not print"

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
