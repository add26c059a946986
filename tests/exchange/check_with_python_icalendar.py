#!/usr/bin/python3
"""Reads an export of the fixture data directory with python3-icalendar, a
parser apart from libical, and checks that every component parses and reads
back as written: UIDs, starts (a VALUE=DATE as a date, a zoned time in the
zone of the file's VTIMEZONE), ends, durations, rules, days taken out,
changed days (RECURRENCE-ID), status and texts, in the export's order."""
import datetime
import subprocess
import sys
import tempfile

try:
    from icalendar import Calendar
except ImportError:
    # Never a silent pass: without the second parser nothing was checked.
    print("python3-icalendar is missing: install the Debian package python3-icalendar "
          "(scripts/install-deps.sh)", file=sys.stderr)
    sys.exit(1)


def time_text(value):
    """20261217 for a date; 20261217T093000 for a floating time, with the
    zone's name and offset after it for a zoned one, Z for UTC."""
    if not isinstance(value, datetime.datetime):
        return value.strftime("%Y%m%d")
    text = value.strftime("%Y%m%dT%H%M%S")
    if value.tzinfo is None:
        return text
    if value.utcoffset() == datetime.timedelta(0) and str(value.tzinfo) == "UTC":
        return text + "Z"
    return f"{text} {getattr(value.tzinfo, 'zone', value.tzinfo)} {value.strftime('%z')}"


def listed(value):
    return value if isinstance(value, list) else [value]


def times_of(component, name):
    """Every time of a property that may come more than once, each with
    several values (EXDATE, RDATE)."""
    return ",".join(time_text(entry.dt) for prop in listed(component.get(name))
                    for entry in prop.dts)


def rule_text(rule):
    parts = []
    for key in sorted(rule):
        values = [time_text(v) if isinstance(v, (datetime.date, datetime.datetime)) else str(v)
                  for v in rule[key]]
        parts.append(f"{key}={','.join(values)}")
    return ";".join(parts)


def duration_text(value):
    minutes, seconds = divmod(int(value.total_seconds()), 60)
    return f"PT{minutes}M" if seconds == 0 else f"PT{int(value.total_seconds())}S"


def line_of(component):
    if component.name == "VTIMEZONE":
        return f"VTIMEZONE|tzid={component.get('tzid')}"
    fields = [component.name, f"uid={component.get('uid')}"]
    if "dtstart" in component:
        fields.append(f"start={time_text(component.decoded('dtstart'))}")
    if "dtend" in component:
        fields.append(f"end={time_text(component.decoded('dtend'))}")
    if "duration" in component:
        fields.append(f"duration={duration_text(component.decoded('duration'))}")
    if "rrule" in component:
        fields.append("rrule=" + "|".join(rule_text(r) for r in listed(component.get("rrule"))))
    if "rdate" in component:
        fields.append(f"rdate={times_of(component, 'rdate')}")
    if "exdate" in component:
        fields.append(f"exdate={times_of(component, 'exdate')}")
    if "recurrence-id" in component:
        fields.append(f"recurrence-id={time_text(component.decoded('recurrence-id'))}")
    if "status" in component:
        fields.append(f"status={component.get('status')}")
    if "summary" in component:
        fields.append(f"summary={component.get('summary')}")
    if "description" in component:
        fields.append("description=" + str(component.get("description")).replace("\n", "\\n"))
    return "|".join(fields)


def main():
    fixture = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="vespria-pyical-") as directory:
        expected = subprocess.run([fixture, directory], check=True, capture_output=True,
                                  text=True).stdout.splitlines()
        with open(f"{directory}/out.ics", "rb") as file:
            calendar = Calendar.from_ical(file.read())
    found = [line_of(c) for c in calendar.subcomponents
             if c.name in ("VTIMEZONE", "VEVENT", "VJOURNAL")]
    if found != expected:
        print("expected:", *expected, sep="\n  ")
        print("python3-icalendar read:", *found, sep="\n  ")
        return 1
    print(f"python3-icalendar read all {len(found)} components as written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
