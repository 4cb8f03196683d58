#!/usr/bin/python3
"""Reads the --ics output back with a parser of its own (python3-icalendar and
python3-recurring-ical-events) and checks, for every month of the given years, that the events
falling in that month are exactly what "kalender --month" shows for it: the special days, the
birthdays with their age and the appointments with their time.

Usage: check_ics.py [--expect-fold] PROGRAM DATA_DIR TODAY FIRST-LAST YEAR...
The time zone is the caller's (TZ); times of day are compared in it.
"""

import collections
import datetime
import os
import re
import subprocess
import sys
import tempfile

import icalendar
import recurring_ical_events

failures = []


def fail(message):
    failures.append(message)


def run(program, data_dir, today, *options, cwd=None):
    command = [program, "--data-dir", data_dir, "--date", today, "--time", "10:00", *options]
    result = subprocess.run(command, capture_output=True, check=False, cwd=cwd)
    if result.returncode != 0 or result.stderr:
        sys.exit(f"{' '.join(command)}: status {result.returncode}, {result.stderr!r}")
    return result.stdout


def snapshot(directory):
    """Every file below the directory with its contents and modification time."""
    files = {}
    for folder, _, names in os.walk(directory):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as file:
                files[path] = (file.read(), os.stat(path).st_mtime_ns)
    return files


def words(text):
    """The words of a text: the sheet shows ";" as ". ", the export keeps it."""
    return " ".join(re.findall(r"\w+", text))


def check_syntax(raw, expect_fold):
    """CRLF line ends, lines folded at 75 octets, UTF-8 not split by a fold."""
    if not raw.endswith(b"\r\n"):
        fail("the object does not end in CRLF")
    physical = raw.split(b"\r\n")[:-1]
    if any(b"\n" in line or b"\r" in line for line in physical):
        fail("a line ends in something else than CRLF")
    for line in physical:
        if len(line) > 75:
            fail(f"line of {len(line)} octets: {line!r}")
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            fail(f"a fold splits a character: {line!r}")
    if expect_fold and not any(line.startswith(b" ") for line in physical):
        fail("no folded line: the fixture should have one")


def sheet_lists(text):
    """The three month lists of a "--month" output, by heading."""
    lists = {}
    current = None
    for line in text.splitlines():
        if line in ("Feiertage, besondere Tage", "Geburtstage", "Termine"):
            current = lists.setdefault(line, [])
        elif not line:
            current = None
        elif current is not None:
            current.append(line)
    return lists


def leading_time(text):
    match = re.match(r"\s*(\d\d):(\d\d)", text)
    if match and int(match[1]) < 24 and int(match[2]) < 60:
        return f"{match[1]}:{match[2]}", text[match.end():]
    return None, text


def sheet_keys(text):
    lists = sheet_lists(text)
    special = [(int(item[:2]), words(item[3:])) for item in lists.get("Feiertage, besondere Tage", [])]
    birthdays = []
    for item in lists.get("Geburtstage", []):
        match = re.fullmatch(r"(\d\d)\. (.*) \[(-?\d*)\]", item)
        birthdays.append((int(match[1]), words(match[2]), match[3]))
    appointments = []
    for item in lists.get("Termine", []):
        time, rest = leading_time(item[3:])
        appointments.append((int(item[:2]), time, words(rest)))
    return special, birthdays, appointments


def start_of(event):
    return event["DTSTART"].dt


def export_keys(calendar, year, month):
    first = datetime.date(year, month, 1)
    after = datetime.date(year + (month == 12), month % 12 + 1, 1)
    special, birthdays, appointments = [], [], []
    for event in recurring_ical_events.of(calendar).between(first, after):
        start = start_of(event)
        day = start.date() if isinstance(start, datetime.datetime) else start
        if not first <= day < after:
            continue
        summary = str(event["SUMMARY"])
        categories = event.get("CATEGORIES")
        category = categories.to_ical().decode() if categories is not None else ""
        if category == "Geburtstag":
            description = str(event.get("DESCRIPTION", ""))
            born = re.fullmatch(r"Geburtsjahr (-?\d+)", description)
            age = str(year - int(born[1])) if born else ""
            name = summary.removesuffix(" (Geburtstag)")
            birthdays.append((day.day, words(name), age))
        elif category == "Termin":
            time = start.strftime("%H:%M") if isinstance(start, datetime.datetime) else None
            appointments.append((day.day, time, words(summary)))
        else:
            special.append((day.day, words(summary)))
    return special, birthdays, appointments


def check_structure(calendar, raw):
    if "Kalender" not in str(calendar["PRODID"]) or str(calendar["VERSION"]) != "2.0":
        fail(f"PRODID {calendar['PRODID']} VERSION {calendar['VERSION']}")
    uids = [str(event["UID"]) for event in calendar.walk("VEVENT")]
    duplicates = [uid for uid, n in collections.Counter(uids).items() if n > 1]
    if duplicates:
        fail(f"UIDs not unique: {duplicates}")
    for event in calendar.walk("VEVENT"):
        if "DTSTAMP" not in event:
            fail(f"{event['UID']}: no DTSTAMP")
        start = start_of(event)
        if isinstance(start, datetime.datetime):
            if event["DURATION"].dt != datetime.timedelta(hours=1):
                fail(f"{event['UID']}: a timed event lasts {event['DURATION'].dt}")
        elif "DTEND" in event or "DURATION" in event:
            fail(f"{event['UID']}: a whole day with an end: it lasts one day without")
        for alarm in event.walk("VALARM"):
            trigger = alarm["TRIGGER"].dt
            if str(alarm["ACTION"]) != "DISPLAY" or trigger >= datetime.timedelta(0) or trigger.seconds:
                fail(f"{event['UID']}: alarm {alarm.to_ical()!r}")
    zone = os.environ.get("TZ", "UTC")
    zones = [str(tz["TZID"]) for tz in calendar.walk("VTIMEZONE")]
    timed = [event["DTSTART"] for event in calendar.walk("VEVENT")
             if isinstance(start_of(event), datetime.datetime)]
    if zone in ("UTC", "Etc/UTC"):
        if zones or any(start_of_value.dt.utcoffset() != datetime.timedelta(0) for start_of_value in timed):
            fail(f"UTC: zones {zones}, not all times in UTC")
        if b"Z\r\n" not in raw:
            fail("UTC times are not written with Z")
    else:
        if zones != [zone]:
            fail(f"VTIMEZONE {zones}, expected {zone}")
        if any(value.params.get("TZID") != zone for value in timed):
            fail(f"a timed DTSTART without TZID={zone}")


def main():
    arguments = sys.argv[1:]
    expect_fold = arguments[0] == "--expect-fold"
    program, data_dir, today, years, *compare = arguments[expect_fold:]
    # Nothing but standard output is written: not in the data, not where the program runs.
    before = snapshot(data_dir)
    with tempfile.TemporaryDirectory() as scratch:
        raw = run(program, data_dir, today, "--ics", "--ics-years", years, cwd=scratch)
        if os.listdir(scratch):
            fail(f"--ics wrote {os.listdir(scratch)} where it ran")
    if snapshot(data_dir) != before:
        fail("--ics changed the data directory")
    check_syntax(raw, expect_fold)
    calendar = icalendar.Calendar.from_ical(raw.decode("utf-8"))
    check_structure(calendar, raw)
    compared = collections.Counter()
    for year in map(int, compare):
        for month in range(1, 13):
            sheet = sheet_keys(run(program, data_dir, today, "--month", f"{month:02d}.{year}").decode("utf-8"))
            exported = export_keys(calendar, year, month)
            for name, shown, written in zip(("special days", "birthdays", "appointments"), sheet, exported):
                compared[name] += len(shown)
                if collections.Counter(shown) != collections.Counter(written):
                    fail(f"{month:02d}.{year} {name}:\n  sheet only:  "
                         f"{sorted((collections.Counter(shown) - collections.Counter(written)).elements())}\n"
                         f"  export only: {sorted((collections.Counter(written) - collections.Counter(shown)).elements())}")
    if min(compared.values(), default=0) == 0:
        fail(f"nothing compared in some list: {dict(compared)}")
    print(f"{data_dir} in {os.environ.get('TZ')}: compared {dict(compared)}")
    for message in failures:
        print("FAIL:", message)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
