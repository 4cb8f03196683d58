#!/usr/bin/env bash
# The printed lists from the command line: the text form against golden files, the PDF form
# read back with pdftotext, pagination and the foot, and bad values that write nothing.
# Usage: check_print_cli.sh PROGRAM SAMPLE_DATA EXPECTED_DIR
set -uo pipefail

program="$1"
samples="$2"
expected="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The lines of a PDF with runs of blanks shortened to two, as the text form separates fields.
pdf_lines() {
    pdftotext -layout "$1" - | tr -d '\f' | sed -E 's/^ +//; s/ +$//; s/ {2,}/  /g' | grep -v '^$'
}

# The rows of the text form (after its heading and empty line) must be the PDF's rows.
same_rows() {
    local name="$1" text="$2" pdf="$3"
    local missing
    missing="$(sed '1,/^$/d' "$text" | while IFS= read -r row; do
        grep -qxF -- "$row" <(pdf_lines "$pdf") || echo "$row"
    done)"
    [ -z "$missing" ] || fail "$name: rows missing in the PDF: $missing"
}

sample=(--data-dir "$samples" --date 20.12.2026)

# --- Text form against golden files ------------------------------------------------------
golden() {
    local name="$1"
    shift
    if ! "$@" >"$work/$name.txt" 2>"$work/$name.err"; then
        fail "$name: status $?"
        return
    fi
    diff -u "$expected/$name.txt" "$work/$name.txt" >&2 || fail "$name: text differs"
}
golden termine_dezember_2026 "$program" "${sample[@]}" --print termine --print-month 12.2026
golden geburtstage_2026 "$program" "${sample[@]}" --print geburtstage
golden astro_oktober_2026_berlin env TZ=Europe/Berlin "$program" "${sample[@]}" --print astro \
    --print-month 10.2026

# The year of today's date without --print-month; --date fixes it.
"$program" --data-dir "$samples" --date 05.05.2027 --print termine | sed -n 1p |
    grep -qx "Terminliste 2027" || fail "the range without --print-month is today's year"

# --- The same pages as PDF -----------------------------------------------------------------
pdf_case() {
    local name="$1"
    shift
    rm -f "$work/$name.pdf"
    if ! "$@" --pdf "$work/$name.pdf" >"$work/$name.out" 2>"$work/$name.err"; then
        fail "$name PDF: status $?"
        return 1
    fi
    [ -s "$work/$name.out" ] && fail "$name PDF: wrote to standard output"
    pdfinfo "$work/$name.pdf" | grep -q 'Page size: *595 x 842 pts (A4)' ||
        fail "$name PDF: not A4 portrait"
    return 0
}
if pdf_case termine "$program" "${sample[@]}" --print termine --print-month 12.2026; then
    same_rows termine "$expected/termine_dezember_2026.txt" "$work/termine.pdf"
    pdf_lines "$work/termine.pdf" | sed -n 1p | grep -qx "Terminliste Dezember 2026" ||
        fail "termine PDF: heading"
    pdf_lines "$work/termine.pdf" | grep -qx "Gedruckt am 20.12.2026  Seite 1 von 1" ||
        fail "termine PDF: foot"
fi
if pdf_case astro env TZ=Europe/Berlin "$program" "${sample[@]}" --print astro \
    --print-month 10.2026; then
    same_rows astro "$expected/astro_oktober_2026_berlin.txt" "$work/astro.pdf"
    pdf_lines "$work/astro.pdf" | sed -n 2p | grep -qx "Frankfurt am Main, 50.11° N, 8.68° O, Zeitzone Europe/Berlin" ||
        fail "astro PDF: the place under the heading"
    # The columns are aligned: on every row the date, the sunrise and the sunset begin at the
    # same place, whatever the width of the weekday and the events.
    columns="$(pdftotext -layout "$work/astro.pdf" - | grep -E '^[A-Z][a-z] +[0-9]{2}\.' |
        awk '{ d = index($0, $2); r = index($0, " " $3) + 1; s = index($0, " " $4) + 1;
               print d, r, s }' | sort -u)"
    [ "$(echo "$columns" | wc -l)" -eq 1 ] || fail "astro PDF: columns not aligned: $columns"
fi
# Without a display and without a platform chosen.
if pdf_case nodisplay env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" \
    "${sample[@]}" --print geburtstage; then
    same_rows nodisplay "$expected/geburtstage_2026.txt" "$work/nodisplay.pdf"
fi

# A long list: three pages, each with the heading, numbered at the foot.
long="$work/long"
mkdir -p "$long"
printf 'ShowBoth\r\n1\r\n' >"$long/SETTING.TXT"
for day in $(seq 1 28); do
    for month in 01 02 03 04 05; do
        printf '%02d.%s.xx;;1980;Person %02d.%s\r\n' "$day" "$month" "$day" "$month"
    done
done >"$long/BIRTHDAY.TXT"
if pdf_case long "$program" --data-dir "$long" --date 20.12.2026 --print geburtstage; then
    pdfinfo "$work/long.pdf" | grep -qE '^Pages: +3$' || fail "long list: not three pages"
    for page in 1 2 3; do
        pdf_lines "$work/long.pdf" | grep -qx "Gedruckt am 20.12.2026  Seite $page von 3" ||
            fail "long list: foot of page $page"
    done
    [ "$(pdf_lines "$work/long.pdf" | grep -cx 'Geburtstagsliste 2026')" -eq 3 ] ||
        fail "long list: the heading on every page"
    [ "$(pdf_lines "$work/long.pdf" | grep -c '(46 Jahre)$')" -eq 140 ] ||
        fail "long list: every row"
fi

# The frame is drawn: a rule under the heading and one over the foot, across the printable width
# (A4 less 15 mm a side), on every page.
pdftoppm -gray -r 50 "$work/long.pdf" "$work/long" 2>/dev/null
rules="$(python3 - "$work"/long-*.pgm <<'PY'
import sys
for path in sys.argv[1:]:
    data = open(path, "rb").read()
    fields = data.split(maxsplit=4)  # P5, width, height, maxval, pixels
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4]
    long_rows = []
    for y in range(height):
        row = pixels[y * width:(y + 1) * width]
        dark = sum(1 for value in row if value < 160)
        if dark > 0.8 * width * (180 / 210):
            long_rows.append(y / height)
    # Neighbouring rows of one rule count once.
    rules = [y for i, y in enumerate(long_rows) if i == 0 or y - long_rows[i - 1] > 0.01]
    print(len(rules), "top" if rules and rules[0] < 0.2 else "", "foot" if rules and rules[-1] > 0.9 else "")
PY
)"
[ "$(echo "$rules" | sort -u)" = "2 top foot" ] || fail "page frame rules: $rules"

# The far north: polar night and midnight sun.
north="$work/north"
mkdir -p "$north"
printf 'ShowBoth\r\n1\r\nTroms\xf8;69.65;18.96\r\n' >"$north/SETTING.TXT"
TZ=Europe/Oslo "$program" --data-dir "$north" --date 20.12.2026 --print astro \
    --print-month 12.2026 >"$work/north_december.txt"
sed -n 2p "$work/north_december.txt" | grep -qx "Tromsø, 69.65° N, 18.96° O, Zeitzone Europe/Oslo" ||
    fail "far north: place"
grep -q '^Mo  21.12.2026  --:--  --:--  0:00' "$work/north_december.txt" ||
    fail "far north: polar night"
TZ=Europe/Oslo "$program" --data-dir "$north" --date 20.12.2026 --print astro \
    --print-month 06.2026 >"$work/north_june.txt"
grep -q '^So  21.06.2026  --:--  --:--  24:00' "$work/north_june.txt" ||
    fail "far north: midnight sun"

# A zone the time-zone data do not hold: UTC, said on line 2, on standard error and by --check.
TZ=Europe/Frankfurt "$program" "${sample[@]}" --print astro --print-month 03.2026 \
    >"$work/unknown_zone.txt" 2>"$work/unknown_zone.err" || fail "unknown zone: status $?"
sed -n 2p "$work/unknown_zone.txt" |
    grep -qx "Frankfurt am Main, 50.11° N, 8.68° O, Zeitzone UTC (Europe/Frankfurt unbekannt)" ||
    fail "unknown zone: line 2"
grep -q "^Fr  20.03.2026  05:[0-9][0-9]  17:[0-9][0-9]  12:[0-9][0-9]  Frühlingsanfang 14:46$" \
    "$work/unknown_zone.txt" || fail "unknown zone: no times in UTC"
grep -qF "Europe/Frankfurt" "$work/unknown_zone.err" || fail "unknown zone: nothing on standard error"
TZ=Europe/Frankfurt "$program" "${sample[@]}" --check >"$work/unknown_zone.check" 2>&1
[ $? -eq 1 ] || fail "unknown zone: --check finds nothing"
grep -qF "Europe/Frankfurt" "$work/unknown_zone.check" || fail "unknown zone: --check does not name it"
TZ=Europe/Berlin "$program" "${sample[@]}" --check | grep -q "Zeitzone" &&
    fail "known zone: --check names it"

"$program" --data-dir "$samples" --date 01.01.2200 --print astro | sed -n 1p |
    grep -qx "Astronomische Daten 2200" || fail "astro: the year 2200"

# The place line: the German decimal comma, and one that cannot be read.
comma="$work/comma"
mkdir -p "$comma"
printf 'ShowBoth\r\n1\r\nHamburg;53,55;9,99\r\n' >"$comma/SETTING.TXT"
TZ=Europe/Berlin "$program" --data-dir "$comma" --date 20.12.2026 --print astro --print-month 12.2026 \
    2>"$work/comma.err" | sed -n 2p | grep -qx "Hamburg, 53.55° N, 9.99° O, Zeitzone Europe/Berlin" ||
    fail "place with decimal commas"
[ -s "$work/comma.err" ] && fail "place with decimal commas: a warning"
printf 'ShowBoth\r\n1\r\nHamburg;53.55N;9.99E\r\n' >"$comma/SETTING.TXT"
TZ=Europe/Berlin "$program" --data-dir "$comma" --date 20.12.2026 --print astro --print-month 12.2026 \
    >"$work/unreadable.txt" 2>"$work/unreadable.err" || fail "unreadable place: status $?"
sed -n 2,3p "$work/unreadable.txt" | grep -q "Frankfurt am Main" || fail "unreadable place: heading"
grep -qF "SETTING.TXT, Zeile 3" "$work/unreadable.err" || fail "unreadable place: no warning"

# --list --pdf: the reminder window's three lists under their headings.
if pdf_case list "$program" "${sample[@]}" --time 12:00 --list; then
    pdf_lines "$work/list.pdf" >"$work/list.lines"
    for line in "Termineinträge" "Gemeldete Termine für Sonntag, den 20.12.2026" \
        "Do,24.12.2026,18:00. Bescherung. Kirche" "Geburtstage" \
        "Do,24.12.2026, Hans Muster 66ter" "Feiertage, besondere Tage"; do
        grep -qxF -- "$line" "$work/list.lines" || fail "--list --pdf: no line '$line'"
    done
fi

# --- Bad values: named on standard error, status 2, nothing written ------------------------
bad() {
    local name="$1" word="$2"
    shift 2
    rm -f "$work/bad.pdf"
    "$program" "${sample[@]}" "$@" >"$work/bad.out" 2>"$work/bad.err"
    local status=$?
    [ "$status" -eq 2 ] || fail "$name: status $status, expected 2"
    [ -s "$work/bad.out" ] && fail "$name: wrote to standard output"
    grep -qF -- "$word" "$work/bad.err" || fail "$name: the message does not name $word"
    [ -e "$work/bad.pdf" ] && fail "$name: wrote a file"
}
bad "unknown list" wochen --print wochen
bad "month 13" 13.2026 --print termine --print-month 13.2026
bad "month without a year" 12 --print termine --print-month 12
bad "--print-month alone" --print-month --print-month 12.2026
bad "--pdf alone" --pdf --pdf "$work/bad.pdf"
bad "--print with --month" --month --print termine --month 12.2026
bad "--print with --list" --list --print astro --list
bad "--print with --check" --check --print astro --check
bad "bad list with --pdf" wochen --print wochen --pdf "$work/bad.pdf"
# The years the astronomical data serve, 1800 to 2200; outside them nothing is printed.
for month in 12.1799 01.2201 01.9999; do
    bad "astro $month" "1800 bis 2200" --print astro --print-month "$month"
    bad "astro $month PDF" "1800 bis 2200" --print astro --print-month "$month" --pdf "$work/bad.pdf"
done
bad "file that cannot be written" "$work/missing/x.pdf" --print termine \
    --pdf "$work/missing/x.pdf"
[ -e "$work/missing" ] && fail "a directory was made for the file"

# An existing file is left as it was when the new one cannot be made.
echo "alt" >"$work/keep.pdf"
chmod a-w "$work"
"$program" "${sample[@]}" --print termine --pdf "$work/keep.pdf" >/dev/null 2>&1
status=$?
chmod u+w "$work"
if [ "$(id -u)" -ne 0 ]; then
    [ "$status" -eq 2 ] || fail "read-only directory: status $status"
    [ "$(cat "$work/keep.pdf")" = "alt" ] || fail "read-only directory: file changed"
fi

[ "$failures" -eq 0 ] && echo "all print checks passed"
exit $((failures > 0))
