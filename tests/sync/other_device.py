#!/usr/bin/python3
"""The other device of the sync tests: an independent CalDAV client
(python3-caldav) that adds, changes, deletes and lists events on the server.

  other_device.py CALENDAR_URL add UID SUMMARY [DTSTART [LOCATION]]
  other_device.py CALENDAR_URL change UID SUMMARY
  other_device.py CALENDAR_URL delete UID
  other_device.py CALENDAR_URL list            (UID<TAB>SUMMARY per resource, sorted)
  other_device.py CALENDAR_URL show UID        (the event's text as the server gives it)

The user name and password come from CALDAV_USER and CALDAV_PASSWORD (none:
no authentication), never from the command line.
"""
import os
import sys

import caldav


def calendar_text(uid, summary, start, location=None):
    place = "LOCATION:%s\r\n" % location if location else ""
    return (
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other device//EN\r\n"
        "BEGIN:VEVENT\r\nUID:%s\r\nDTSTAMP:20261201T120000Z\r\nDTSTART:%s\r\n"
        "DURATION:PT1H\r\nSUMMARY:%s\r\n%sEND:VEVENT\r\nEND:VCALENDAR\r\n" % (uid, start, summary, place)
    )


def uid_and_summary(data):
    uid = summary = ""
    for line in data.replace("\r\n", "\n").split("\n"):
        if line.startswith("UID:") and not uid:
            uid = line[4:]
        elif line.startswith("SUMMARY") and not summary:
            summary = line.split(":", 1)[1]
    return uid, summary


def find(calendar, uid):
    for event in calendar.events():
        if uid_and_summary(event.data)[0] == uid:
            return event
    sys.exit("no event with UID %s" % uid)


def main():
    url, command, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    user = os.environ.get("CALDAV_USER") or None
    password = os.environ.get("CALDAV_PASSWORD") or None
    client = caldav.DAVClient(url=url, username=user, password=password)
    calendar = caldav.Calendar(client=client, url=url)
    if command == "add":
        start = args[2] if len(args) > 2 else "20261218T100000"
        location = args[3] if len(args) > 3 else None
        calendar.save_event(calendar_text(args[0], args[1], start, location))
    elif command == "change":
        event = find(calendar, args[0])
        event.data = calendar_text(args[0], args[1], "20261218T100000")
        event.save()
    elif command == "delete":
        find(calendar, args[0]).delete()
    elif command == "list":
        rows = sorted(uid_and_summary(event.data) for event in calendar.events())
        for uid, summary in rows:
            print("%s\t%s" % (uid, summary))
    elif command == "show":
        print(find(calendar, args[0]).data)
    else:
        sys.exit("unknown command %s" % command)


if __name__ == "__main__":
    main()
