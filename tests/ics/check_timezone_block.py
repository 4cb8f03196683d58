#!/usr/bin/python3
"""Reads the VTIMEZONE of --ics back with python3-icalendar and the events with
python3-recurring-ical-events, in zones of different kinds: the block holds only the rules from
the first year with a timed event on (not the zone's history back to the 19th century), its
offsets are the system's (zoneinfo) on every day of the range, and every event keeps its
wall-clock time, also in calcurse and khal where they are installed. Also the stamp of a clock at the last minute of 9999 west of Greenwich is a
moment iCalendar can hold.

Usage: check_timezone_block.py PROGRAM SCRATCH_DIR
"""

import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zoneinfo

import dateutil.rrule
import icalendar
import recurring_ical_events

ZONES = ["Europe/Berlin", "America/New_York", "America/Sao_Paulo", "Australia/Sydney",
         "Australia/Lord_Howe", "Asia/Tokyo", "Africa/Casablanca"]
FIRST, LAST = 2027, 2031
# date field | time | text: once, yearly, monthly and a repeat every 9 days.
APPOINTMENTS = [("15.01.2027", "12:00", "Winter"), ("01.07.2027", "12:00", "Sommer"),
                ("24.03.xx", "09:30", "Jährlich"), ("02.mm.mm", "18:15", "Monatlich"),
                ("05.01.xx9d", "07:45", "Neuntägig")]

failures = []


def fail(message):
    failures.append(message)


def run(program, data_dir, zone, *options):
    environment = dict(os.environ, TZ=zone)
    result = subprocess.run([program, "--data-dir", data_dir, *options], capture_output=True,
                            check=False, env=environment)
    if result.returncode != 0 or result.stderr:
        sys.exit(f"{zone} {options}: status {result.returncode}, {result.stderr!r}")
    return result.stdout


def Onsets(observances):
    """The block's onsets as (UTC moment, offset after it), sorted: each observance's DTSTART,
    RDATEs and RRULE occurrences, local times of the offset before them. Read here rather than
    by icalendar's to_tz(), which stops at an UNTIL in UTC."""
    onsets = []
    for observance in observances:
        before = observance.decoded("TZOFFSETFROM")
        after = observance.decoded("TZOFFSETTO")
        start = observance.decoded("DTSTART")
        local = [start]
        rdates = observance.get("RDATE", [])
        for rdate in rdates if isinstance(rdates, list) else [rdates]:
            local.extend(period.dt for period in rdate.dts)
        if "RRULE" in observance:
            rule = dict(observance["RRULE"])
            until = rule.pop("UNTIL", [None])[0]
            text = ";".join(f"{key}={','.join(str(v) for v in values)}"
                            for key, values in rule.items())
            recurrence = dateutil.rrule.rrulestr(text, dtstart=start)
            end = datetime.datetime(LAST + 1, 12, 31)
            if until is not None:
                end = min(end, until.replace(tzinfo=None) + before)
            local.extend(recurrence.between(start, end, inc=True))
        onsets.extend((moment - before, after) for moment in local)
    return sorted(onsets)


def check_zone(program, data_dir, zone):
    text = run(program, data_dir, zone, "--date", "01.06.2027", "--time", "10:00", "--ics",
               "--ics-years", f"{FIRST}-{LAST}")
    calendar = icalendar.Calendar.from_ical(text)
    blocks = calendar.walk("VTIMEZONE")
    if len(blocks) != 1:
        fail(f"{zone}: {len(blocks)} VTIMEZONE blocks")
        return
    observances = blocks[0].subcomponents
    # The repeat's series of the year before the range is its first timed event: the block
    # begins two days before that year in UTC.
    earliest = datetime.datetime(FIRST - 2, 12, 29)
    for observance in observances:
        start = observance.decoded("DTSTART")
        if start < earliest:
            fail(f"{zone}: an observance from {start} before {FIRST - 1}")
    if len(observances) > 6:
        fail(f"{zone}: {len(observances)} observances")

    # The block's offsets against the system's, at noon of every day of the range.
    onsets = Onsets(observances)
    system = zoneinfo.ZoneInfo(zone)
    day = datetime.date(FIRST - 1, 1, 1)
    while day.year <= LAST:
        noon = datetime.datetime.combine(day, datetime.time(12)).replace(tzinfo=system)
        expected = noon.utcoffset()
        utc = noon.astimezone(datetime.timezone.utc).replace(tzinfo=None)
        earlier = [offset for onset, offset in onsets if onset <= utc]
        got = earlier[-1] if earlier else None
        if got != expected:
            fail(f"{zone}: {noon} is {got} by the block, {expected} by the system")
            break
        day += datetime.timedelta(days=1)

    # Every occurrence keeps its wall-clock time.
    wanted = {summary: time for _, time, summary in APPOINTMENTS}
    seen = set()
    for event in recurring_ical_events.of(calendar).between((FIRST, 1, 1), (LAST + 1, 1, 1)):
        start = event.decoded("DTSTART")
        summary = str(event.get("SUMMARY"))
        seen.add(summary)
        local = start.astimezone(system)
        if local.strftime("%H:%M") != wanted[summary] or local.date() != start.date():
            fail(f"{zone}: {summary} at {start} ({local} in the zone), expected {wanted[summary]}")
            break
    if seen != set(wanted):
        fail(f"{zone}: events {sorted(seen)}, expected {sorted(wanted)}")
    expected = wall_clock_occurrences(calendar, zone)
    check_calcurse(text, zone, expected)
    check_khal(text, zone, expected)


def wall_clock_occurrences(calendar, zone):
    """(date, time, summary) of every occurrence of the first year by recurring-ical-events,
    dates as YYYY-MM-DD, times as HH:MM in the zone."""
    system = zoneinfo.ZoneInfo(zone)
    occurrences = set()
    for event in recurring_ical_events.of(calendar).between((FIRST, 1, 1), (FIRST + 1, 1, 1)):
        local = event.decoded("DTSTART").astimezone(system)
        occurrences.add((local.strftime("%Y-%m-%d"), local.strftime("%H:%M"),
                         str(event["SUMMARY"])))
    return occurrences


def compare(reader, zone, got, expected):
    if got != expected:
        fail(f"{zone}: {reader} lists {sorted(got - expected)[:3]} and misses "
             f"{sorted(expected - got)[:3]}")


KHAL_CONFIG = """[calendars]
[[kalender]]
path = {home}/calendar
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = {zone}
default_timezone = {zone}
[sqlite]
path = {home}/khal.db
"""


def check_khal(text, zone, expected):
    """khal (Debian's package, where installed) imports the file into a calendar of its own and
    lists each occurrence of the first year at the same wall-clock time."""
    if not shutil.which("khal"):
        return
    with tempfile.TemporaryDirectory() as home:
        os.makedirs(os.path.join(home, "calendar"))
        config = os.path.join(home, "khal.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write(KHAL_CONFIG.format(home=home, zone=zone))
        path = os.path.join(home, "kalender.ics")
        with open(path, "wb") as file:
            file.write(text)
        environment = dict(os.environ, TZ=zone, HOME=home, XDG_CONFIG_HOME=home,
                           XDG_DATA_HOME=home)
        khal = ["khal", "-c", config]
        subprocess.run([*khal, "import", "--batch", "-a", "kalender", path], capture_output=True,
                       check=True, env=environment, timeout=120)
        listed = subprocess.run(
            [*khal, "list", "--format", "{start} {title}", f"{FIRST}-01-01", f"{FIRST}-12-31"],
            capture_output=True, check=True, env=environment, text=True, timeout=120).stdout
    got = set()
    for line in listed.splitlines():
        match = re.fullmatch(r"(\d{4}-\d\d-\d\d) (\d\d:\d\d) (.*)", line.strip())
        if match:
            got.add(match.groups())
    compare("khal", zone, got, expected)


def check_calcurse(text, zone, expected):
    """calcurse (Debian's package, where installed) imports the file and lists each occurrence of
    the first year at the wall-clock time recurring-ical-events gives it."""
    if not shutil.which("calcurse"):
        return
    with tempfile.TemporaryDirectory() as home:
        path = os.path.join(home, "kalender.ics")
        with open(path, "wb") as file:
            file.write(text)
        environment = dict(os.environ, TZ=zone, HOME=home)
        subprocess.run(["calcurse", "-D", home, "-i", path], capture_output=True, check=True,
                       env=environment)
        listed = subprocess.run(
            ["calcurse", "-D", home, "-Q", "--filter-type", "cal", "--from", f"01/01/{FIRST}",
             "--to", f"12/31/{FIRST}", "--format-apt=%S %m\\n", "--format-recur-apt=%S %m\\n"],
            capture_output=True, check=True, env=environment, text=True).stdout
    got = set()
    day = None
    for line in listed.splitlines():
        if line.endswith(":") and "/" in line:
            month, date, year = line[:-1].split("/")
            day = f"20{year}-{month}-{date}"
        elif line.strip():
            time, _, summary = line.strip().partition(" ")
            got.add((day, time, summary))
    compare("calcurse", zone, got, expected)


def check_last_stamp(program, data_dir):
    text = run(program, data_dir, "America/New_York", "--date", "31.12.9999", "--time", "23:59",
               "--ics", "--ics-years", "9999-9999")
    try:
        calendar = icalendar.Calendar.from_ical(text)
        stamps = [event.decoded("DTSTAMP") for event in calendar.walk("VEVENT")]
    except Exception as error:  # python-icalendar rejects a bad moment in several ways
        fail(f"the events of 31.12.9999 23:59 in New York are not read: {error}")
        return
    if not stamps or any(stamp.year != 9999 for stamp in stamps):
        fail(f"stamps of 31.12.9999 23:59 in New York: {stamps[:3]}")


def main():
    program, scratch = sys.argv[1:3]
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    with open(os.path.join(scratch, "CALENDAR.TXT"), "w", encoding="utf-8") as file:
        for date, time, summary in APPOINTMENTS:
            file.write(f"{date};;{time};{summary}\r\n")
    for name in ("BIRTHDAY.TXT", "XTRADATE.TXT"):
        open(os.path.join(scratch, name), "w", encoding="utf-8").close()
    for zone in ZONES:
        check_zone(program, scratch, zone)
    check_last_stamp(program, scratch)
    for message in failures:
        print("FAIL:", message)
    if failures:
        sys.exit(1)
    print("time-zone block OK")


main()
