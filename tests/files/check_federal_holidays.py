#!/usr/bin/python3
"""Checks the statewide holidays of each of the 16 Länder, year by year, against a table of its
own: with "Bundesland: XX" in SETTING.TXT and an empty XTRADATE.TXT, `--print feiertage` must list
exactly that Land's legal holidays of the year, each as "Feiertag" on its date. Easter is
computed here by the anonymous Gregorian algorithm (Meeus, Jones, Butcher) and the dates and
weekdays by Python's own calendar, apart from the program's.

Usage: check_federal_holidays.py PROGRAM WORKDIR [FIRST_YEAR LAST_YEAR]
"""

import concurrent.futures
import datetime
import os
import subprocess
import sys

LAENDER = "BW BY BE BB HB HH HE MV NI NW RP SL SN ST SH TH".split()
WEEKDAYS = ["Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"]


def easter(year):
    a = year % 19
    b, c = divmod(year, 100)
    d, e = divmod(b, 4)
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = divmod(c, 4)
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month, day = divmod(h + l - 7 * m + 114, 31)
    return datetime.date(year, month, day + 1)


def repentance_day(year):
    """The Wednesday before 23 November: the last Wednesday before it, 16th to 22nd."""
    day = datetime.date(year, 11, 22)
    while day.weekday() != 2:
        day -= datetime.timedelta(days=1)
    return day


def holidays(land, year):
    """The facts: (date, name) of every statewide legal holiday of `land` in `year`."""
    e = easter(year)
    def fixed(day, month):
        return datetime.date(year, month, day)
    def after_easter(days):
        return e + datetime.timedelta(days=days)
    days = [
        (fixed(1, 1), "Neujahr"),
        (after_easter(-2), "Karfreitag"),
        (after_easter(1), "Ostermontag"),
        (fixed(1, 5), "Tag der Arbeit"),
        (after_easter(39), "Christi Himmelfahrt"),
        (after_easter(50), "Pfingstmontag"),
        (fixed(3, 10), "Tag der Deutschen Einheit"),
        (fixed(25, 12), "1. Weihnachtstag"),
        (fixed(26, 12), "2. Weihnachtstag"),
    ]
    if land in ("BW", "BY", "ST"):
        days.append((fixed(6, 1), "Heilige Drei Könige"))
    if (land == "BE" and year >= 2019) or (land == "MV" and year >= 2023):
        days.append((fixed(8, 3), "Internationaler Frauentag"))
    if land == "BB":
        days.append((e, "Ostersonntag"))
        days.append((after_easter(49), "Pfingstsonntag"))
    if land in ("BW", "BY", "HE", "NW", "RP", "SL"):
        days.append((after_easter(60), "Fronleichnam"))
    if land == "SL":
        days.append((fixed(15, 8), "Mariä Himmelfahrt"))
    if land == "TH" and year >= 2019:
        days.append((fixed(20, 9), "Weltkindertag"))
    if (land in ("BB", "MV", "SN", "ST", "TH") or year == 2017
            or (land in ("HB", "HH", "NI", "SH") and year >= 2018)):
        days.append((fixed(31, 10), "Reformationstag"))
    if land in ("BW", "BY", "NW", "RP", "SL"):
        days.append((fixed(1, 11), "Allerheiligen"))
    if year <= 1994 or land == "SN":
        days.append((repentance_day(year), "Buß- und Bettag"))
    if land == "BE" and year in (2020, 2025):
        days.append((fixed(8, 5), "Tag der Befreiung"))
    if land == "BE" and year == 2028:
        days.append((fixed(17, 6), "75. Jahrestag des Volksaufstandes vom 17. Juni 1953"))
    return days


def expected_rows(land, year):
    return sorted(
        f"{WEEKDAYS[d.weekday()]}  {d:%d.%m.%Y}  {name}  Feiertag" for d, name in holidays(land, year))


def listed_rows(program, data_dir, year):
    result = subprocess.run(
        [program, "--data-dir", data_dir, "--date", f"01.01.{year}", "--print", "feiertage"],
        capture_output=True, check=False, timeout=60)
    if result.returncode != 0:
        raise RuntimeError(f"{data_dir} {year}: status {result.returncode}: {result.stderr!r}")
    lines = result.stdout.decode("utf-8").splitlines()
    if not lines or lines[0] != f"Feiertagsliste {year}":
        raise RuntimeError(f"{data_dir} {year}: no heading: {lines[:2]}")
    return sorted(line for line in lines[1:] if line.strip())


def main():
    program, work = sys.argv[1], sys.argv[2]
    first, last = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (1995, 2200)
    # The table itself must know a Land's days: Hessen's 2030 as every calendar prints it.
    assert easter(2030) == datetime.date(2030, 4, 21) and easter(2285) == datetime.date(2285, 3, 22)
    assert repentance_day(2030) == datetime.date(2030, 11, 20)
    dirs = {}
    for land in LAENDER:
        data_dir = os.path.join(work, land)
        os.makedirs(data_dir, exist_ok=True)
        with open(os.path.join(data_dir, "SETTING.TXT"), "wb") as f:
            f.write(f"ShowBoth\r\n1\r\nBundesland: {land.lower() if land == 'HE' else land}\r\n".encode("cp1252"))
        for name in ("XTRADATE.TXT", "CALENDAR.TXT", "BIRTHDAY.TXT"):
            open(os.path.join(data_dir, name), "wb").close()
        dirs[land] = data_dir
    jobs = [(land, year) for land in LAENDER for year in range(first, last + 1)]
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        futures = {pool.submit(listed_rows, program, dirs[land], year): (land, year)
                   for land, year in jobs}
        for future in concurrent.futures.as_completed(futures):
            land, year = futures[future]
            got = future.result()
            want = expected_rows(land, year)
            if got != want:
                failures.append((land, year, sorted(set(want) - set(got)), sorted(set(got) - set(want))))
    for land, year, missing, extra in sorted(failures)[:40]:
        print(f"{land} {year}: missing {missing}; not a holiday there {extra}")
    print(f"{len(jobs)} years of the Länder checked, {len(failures)} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
