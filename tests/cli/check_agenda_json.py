#!/usr/bin/python3
"""Reads what `vespria --agenda --format json` prints with Python's own json
module: texts of a Windows-1252 month file, of a UTF-8 one and of EVENTS.ICS
come out as UTF-8, quotes and backslashes escaped; a bad argument is status 2
with the usage line. The program runs in a temporary directory of its own."""
import json
import os
import subprocess
import sys
import tempfile

vespria = sys.argv[1]


def run(directory, *arguments):
    env = dict(os.environ, TZ="UTC", LANG="C.UTF-8")
    return subprocess.run([vespria, *arguments], cwd=directory, env=env, capture_output=True,
                          timeout=60)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


with tempfile.TemporaryDirectory(prefix="vespria-agenda-json-") as directory:
    data = os.path.join(directory, "VESPRDAT")
    os.mkdir(data)
    # January 2027 in Windows-1252 (as the program writes a text that fits it).
    with open(os.path.join(data, "MN20271.MDB"), "wb") as f:
        f.write(b'319:30 AM Caf\xe9 "Zoe" \\ back\n')
    # February 2027 in UTF-8 after its mark.
    with open(os.path.join(data, "MN20272.MDB"), "wb") as f:
        f.write(b"\xef\xbb\xbf" + "0110:00 AM Zoë’s 🎂\n".encode("utf-8"))
    with open(os.path.join(data, "EVENTS.ICS"), "wb") as f:
        f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
                "BEGIN:VEVENT\r\nUID:b@test\r\nDTSTAMP:20260101T000000Z\r\n"
                "DTSTART;VALUE=DATE:20250201\r\nDTEND;VALUE=DATE:20250202\r\n"
                "RRULE:FREQ=YEARLY\r\nSUMMARY:Łucja\\, birthday\r\nEND:VEVENT\r\n"
                "END:VCALENDAR\r\n".encode("utf-8"))
    result = run(directory, "--agenda", "--from", "2027-01-31", "--days", "2", "--format", "json")
    if result.returncode != 0:
        fail("status %d: %s" % (result.returncode, result.stderr.decode("utf-8", "replace")))
    try:
        items = json.loads(result.stdout.decode("utf-8"))
    except (UnicodeDecodeError, json.JSONDecodeError) as error:
        fail("not JSON in UTF-8: %s\n%r" % (error, result.stdout))
    expected = [
        {"date": "2027-01-31", "time": "09:30", "allDay": False, "text": 'Café "Zoe" \\ back',
         "calendar": "This computer", "repeating": False},
        {"date": "2027-02-01", "time": None, "allDay": True, "text": "Łucja, birthday",
         "calendar": "This computer", "repeating": True},
        {"date": "2027-02-01", "time": "10:00", "allDay": False, "text": "Zoë’s 🎂",
         "calendar": "This computer", "repeating": False},
    ]
    if items != expected:
        fail("read %r\nwanted %r" % (items, expected))

    added = run(directory, "--add", "2027-02-01 7:05 pm Tea")
    if added.returncode != 0 or b"Filed \"Tea\"" not in added.stdout:
        fail("--add: %d %r %r" % (added.returncode, added.stdout, added.stderr))
    items = json.loads(run(directory, "--agenda", "--from", "2027-02-01", "--days", "1",
                           "--format", "json").stdout.decode("utf-8"))
    if [item["text"] for item in items] != ["Łucja, birthday", "Zoë’s 🎂", "Tea"] or \
            items[-1]["time"] != "19:05":
        fail("after --add: %r" % items)

    for arguments in (["--days", "0"], ["--days", "400"], ["--from", "tomorrow"],
                      ["--format", "xml"]):
        bad = run(directory, "--agenda", *arguments)
        if bad.returncode != 2 or b"Usage: vespria --agenda" not in bad.stderr or bad.stdout:
            fail("%r: status %d, %r" % (arguments, bad.returncode, bad.stderr))
    refused = run(directory, "--add", "someday Tea")
    if refused.returncode != 2 or b"Nothing was filed." not in refused.stderr:
        fail("--add someday: %d %r" % (refused.returncode, refused.stderr))
print("ok")
