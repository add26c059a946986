#!/usr/bin/python3
"""Reads an export of the fixture data directory with python3-icalendar, a
parser apart from libical, and checks that every component parses, with the
count, summaries (or texts) and start times the export was given."""
import datetime
import subprocess
import sys
import tempfile

from icalendar import Calendar


def start_text(value):
    if isinstance(value, datetime.datetime):
        if value.tzinfo is not None:
            raise SystemExit(f"start {value} carries a zone; notes have floating times")
        return value.strftime("%Y%m%dT%H%M%S")
    return value.strftime("%Y%m%d")


def main():
    fixture = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="vespria-pyical-") as directory:
        expected = subprocess.run([fixture, directory], check=True, capture_output=True,
                                  text=True).stdout.splitlines()
        with open(f"{directory}/out.ics", "rb") as file:
            calendar = Calendar.from_ical(file.read())
    found = []
    for component in calendar.walk():
        if component.name not in ("VEVENT", "VJOURNAL"):
            continue
        start = start_text(component.decoded("dtstart"))
        if component.name == "VEVENT":
            text = str(component.get("summary"))
            if component.decoded("duration") != datetime.timedelta(minutes=20):
                raise SystemExit(f"{text}: duration {component.decoded('duration')}")
        else:
            text = str(component.get("description")).replace("\n", "\\n")
        if not str(component.get("uid", "")).endswith("@vespria"):
            raise SystemExit(f"{text}: no Vespria UID")
        found.append(f"{component.name}|{start}|{text}")
    if found != expected:
        print("expected:", *expected, sep="\n  ")
        print("python3-icalendar read:", *found, sep="\n  ")
        return 1
    print(f"python3-icalendar read all {len(found)} components as written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
