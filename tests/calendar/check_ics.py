#!/usr/bin/env python3
"""The planned meals exported by `vorello --export-ics`, read back by a real iCalendar parser
(python3-icalendar), not by Vorello's own code.

Usage: check_ics.py VORELLO
Exits 0 when the file reads back as planned, 1 with the differences, 77 (skipped) when the
icalendar module is not installed.
"""
import datetime
import os
import subprocess
import sys
import tempfile

SYSTEM_PYTHON = "/usr/bin/python3"  # where Debian's python3-icalendar goes

try:
    import icalendar
except ImportError:
    # Another interpreter came first on the PATH (a pyenv, a virtual environment): the system's
    # has the module when the package is installed.
    if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and os.access(SYSTEM_PYTHON, os.X_OK):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    print("skipped: the python3 module icalendar is not installed (scripts/install-deps.sh installs it)")
    sys.exit(77)

LONG_ITEM = "Crème brûlée à la façon de grand-mère, avec des œufs frais; et du sucre, beaucoup plus, C:\\temp"
PLANS = (
    "Vorello Plans\n"
    "2026-03-14\tLunch\tStew\t6\n"
    "2026-03-14\tLunch\tRice\t2\n"
    "\n"
    "2026-03-14\tLunch\tSoup\t3\n"  # Keep Both: a second lunch that day
    "2026-12-31\tNew Year's Eve; late, with friends\t" + LONG_ITEM + "\t12\n"
    "2026-02-30\tbad date\tkept\t1\n"
    "2027-01-01\tBrunch\tPancakes\t4\n"
)
EXPECTED = [
    # (summary, first day, description)
    ("Lunch", datetime.date(2026, 3, 14), "Stew for 6 people\nRice for 2 people"),
    ("Lunch", datetime.date(2026, 3, 14), "Soup for 3 people"),
    ("New Year's Eve; late, with friends", datetime.date(2026, 12, 31), LONG_ITEM + " for 12 people"),
    ("Brunch", datetime.date(2027, 1, 1), "Pancakes for 4 people"),
]


def export(vorello, data, target, home, force=False):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "VORELLO_DATA_FOLDER", "QT_QPA_PLATFORM")}
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    arguments = [vorello, "--data-folder", data, "--export-ics", target] + (["--force"] if force else [])
    run = subprocess.run(arguments, env=env, capture_output=True, timeout=60)
    if run.returncode != 0:
        raise SystemExit("vorello --export-ics ended with %d: %s" % (run.returncode, run.stderr.decode()))
    with open(target, "rb") as f:
        return f.read()


def events(raw):
    calendar = icalendar.Calendar.from_ical(raw)
    return calendar, [c for c in calendar.walk() if c.name == "VEVENT"]


def main():
    vorello = sys.argv[1]
    failures = []

    def check(condition, text):
        if not condition:
            failures.append(text)

    with tempfile.TemporaryDirectory() as home:
        data = os.path.join(home, "data")
        os.makedirs(data)
        with open(os.path.join(data, "vorello-Plans.txt"), "w", encoding="utf-8") as f:
            f.write(PLANS)
        target = os.path.join(home, "meals.ics")
        raw = export(vorello, data, target, home)
        again = export(vorello, data, target, home, force=True)

    lines = raw.split(b"\r\n")
    check(lines[-1] == b"" and b"\n" not in raw.replace(b"\r\n", b""), "every line ends with CRLF")
    check(all(len(line) <= 75 for line in lines), "no line is longer than 75 octets")
    check(any(line.startswith(b" ") for line in lines), "the long description is folded")
    for line in lines:
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            failures.append("a folded line splits a UTF-8 character: %r" % line)

    # The parser takes a lone backslash as it is: the escaping is checked on the unfolded text.
    unfolded = raw.replace(b"\r\n ", b"")
    check(b"frais\\; et du sucre\\, beaucoup plus\\, C:\\\\temp for 12 people" in unfolded,
          "backslash, semicolon and comma are escaped in a TEXT value")

    calendar, found = events(raw)
    check(str(calendar.get("VERSION")) == "2.0", "VERSION:2.0")
    check(bool(str(calendar.get("PRODID", ""))), "a PRODID")
    check(len(found) == len(EXPECTED), "%d events, not %d" % (len(EXPECTED), len(found)))
    for event, (summary, day, description) in zip(found, EXPECTED):
        check(str(event.get("SUMMARY")) == summary, "summary %r, not %r" % (summary, str(event.get("SUMMARY"))))
        start = event.decoded("DTSTART")
        end = event.decoded("DTEND")
        check(type(start) is datetime.date and start == day, "%s starts on %s, not %r" % (summary, day, start))
        check(type(end) is datetime.date and end == day + datetime.timedelta(days=1),
              "%s ends the next day, not %r" % (summary, end))
        check(str(event.get("DESCRIPTION")) == description,
              "description %r, not %r" % (description, str(event.get("DESCRIPTION"))))
        check(event.get("DTSTAMP") is not None, "%s has a DTSTAMP" % summary)
        check(str(event.get("UID", "")).endswith("@vorello"), "%s has a UID of Vorello's" % summary)

    uids = [str(event.get("UID")) for event in found]
    check(len(set(uids)) == len(uids), "every meal has its own UID, the two lunches too: %r" % uids)
    check([str(event.get("UID")) for event in events(again)[1]] == uids,
          "a second export gives every meal the same UID")

    for failure in failures:
        print("FAIL:", failure)
    print("%d events read back, %d problem(s)" % (len(found), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
