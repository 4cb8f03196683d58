#!/usr/bin/env bash
# The printed lists from the command line: the text form against golden files, the PDF form
# read back with pdftotext, pagination and the foot, and bad values that write nothing.
# Usage: check_print_cli.sh PROGRAM SAMPLE_DATA EXPECTED_DIR
# No pipefail: a check ends in "grep -q", which may stop reading before the pipe is done; the
# check is that grep's status, not that of the commands before it.
set -u

program="$1"
samples="$2"
expected="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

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
golden feiertage_dezember_2026 "$program" "${sample[@]}" --print feiertage --print-month 12.2026

# The text form of a year runs on from month to month: no month headings, no header row.
"$program" "${sample[@]}" --print feiertage >"$work/feiertage_year.txt"
grep -q '^Fr  25.12.2026  1. Weihnachtstag  Feiertag$' "$work/feiertage_year.txt" ||
    fail "holiday list of the year: the row of Christmas"
[ "$(grep -c '^$' "$work/feiertage_year.txt")" -eq 1 ] || fail "holiday list of the year: empty lines"
TZ=Europe/Berlin "$program" "${sample[@]}" --print astro >"$work/astro_year.txt"
[ "$(wc -l <"$work/astro_year.txt")" -eq $((3 + 365)) ] || fail "astro text of a year: line count"
grep -q 'Aufgang\|^Januar' "$work/astro_year.txt" && fail "astro text of a year: paper's headings"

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
# A year of astronomical data: a month a page, the header row on every page, the day length
# flush right (its last digit under the end of "Tageslänge").
if pdf_case astro_year env TZ=Europe/Berlin "$program" "${sample[@]}" --print astro; then
    pdfinfo "$work/astro_year.pdf" | grep -qE '^Pages: +12$' || fail "astro year: not twelve pages"
    for page in $(seq 1 12); do
        pdftotext -layout -f "$page" -l "$page" "$work/astro_year.pdf" - >"$work/page.txt"
        month="$(printf '%02d' "$page")"
        grep -qE '^ *Tag +Datum +Aufgang +Untergang +Tageslänge +Ereignisse *$' "$work/page.txt" ||
            fail "astro year: no header row on page $page"
        others="$(grep -v 'Gedruckt am' "$work/page.txt" | grep -oE '[0-9]{2}\.[0-9]{2}\.2026' |
            grep -vc "\.$month\.2026")"
        [ "$others" -eq 0 ] || fail "astro year: page $page holds days of another month"
        grep -q "01\.$month\.2026" "$work/page.txt" || fail "astro year: page $page lacks day 1"
    done
    pdftotext -bbox "$work/astro_year.pdf" - | python3 -c '
import re, sys
words = [(float(a), float(b), w) for a, b, w in
         re.findall(r"xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>([^<]*)<", sys.stdin.read())]
heads = [(a, b) for a, b, w in words if w == "Tageslänge"]
events = min(a for a, b, w in words if w == "Ereignisse")
assert len(heads) == 12, "a header row missing"
start, end = heads[0]
lengths = [b for a, b, w in words if re.fullmatch(r"\d{1,2}:\d{2}", w) and start - 20 < a and b < events]
assert len(lengths) == 365, "day lengths: %d" % len(lengths)
assert all(abs(b - end) < 1.5 for b in lengths), "day lengths not flush right"
' || fail "astro year: the day length under its heading, flush right"
fi

# The holiday list as pages: the rows of the text form, the kinds written out.
if pdf_case feiertage "$program" "${sample[@]}" --print feiertage --print-month 12.2026; then
    same_rows feiertage "$expected/feiertage_dezember_2026.txt" "$work/feiertage.pdf"
fi

# A long text wraps inside its column: the kind stays on the page beside it.
wrap="$work/wrap"
mkdir -p "$wrap"
printf 'ShowBoth\r\n1\r\n' >"$wrap/SETTING.TXT"
long_name="Ein sehr langer Name für einen besonderen Tag, der nicht auf eine Zeile passt und darum umbrochen wird"
printf '24.12.xx;;0000;D;%s\r\n25.12.xx;;0000;F;Kurz\r\n' "$long_name" >"$wrap/XTRADATE.TXT"
if pdf_case wrap "$program" --data-dir "$wrap" --date 20.12.2026 --print feiertage \
    --print-month 12.2026; then
    pdftotext -bbox "$work/wrap.pdf" - | python3 -c '
import re, sys
words = [(float(a), float(b), float(c), w) for a, b, c, w in
         re.findall(r"xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)<",
                    sys.stdin.read())]
right = 595 - 15 / 25.4 * 72
kind = [x for x, y, e, w in words if w == "Gedenktag"]
name_lines = {round(y) for x, y, e, w in words if w in ("sehr", "umbrochen")}
assert all(e <= right + 0.5 for x, y, e, w in words), "a word runs off the page"
assert kind and all(e < kind[0] for x, y, e, w in words if w in ("passt", "umbrochen")), \
    "the name runs into the kind"
assert len(name_lines) == 2, "the name is not wrapped"
' || fail "long text: not wrapped inside its column"
fi

# --- The month sheet -----------------------------------------------------------------------
bad_sheet="$("$program" "${sample[@]}" --print monatsblatt 2>&1 >/dev/null)"
status=$?
[ "$status" -eq 2 ] || fail "month sheet without --pdf: status $status"
grep -q 'nur als PDF' <<<"$bad_sheet" || fail "month sheet without --pdf: message '$bad_sheet'"
if pdf_case sheet_year "$program" "${sample[@]}" --print monatsblatt; then
    pdfinfo "$work/sheet_year.pdf" | grep -qE '^Pages: +12$' || fail "month sheet: not twelve pages"
    for page in $(seq 1 12); do
        pdftotext -layout -f "$page" -l "$page" "$work/sheet_year.pdf" - |
            sed -E 's/^ +//; s/ +$//; s/ {2,}/  /g' >"$work/page.txt"
        grep -qx 'KW  So  Mo  Di  Mi  Do  Fr  Sa' "$work/page.txt" ||
            fail "month sheet: no weekday header on page $page"
        # Six week rows: a week number, then seven day numbers.
        [ "$(grep -cE '^[0-9]{1,2}(  [0-9]{1,2}){7}$' "$work/page.txt")" -eq 6 ] ||
            fail "month sheet: not six week rows on page $page"
        for heading in "Feiertage, besondere Tage" Geburtstage Termine; do
            grep -qx "$heading" "$work/page.txt" || fail "month sheet: no '$heading' on page $page"
        done
    done
    pdftotext -layout -f 12 -l 12 "$work/sheet_year.pdf" - |
        sed -E 's/^ +//; s/ +$//; s/ {2,}/  /g' >"$work/december.txt"
    for line in "Dezember 2026" "49  29  30  1  2  3  4  5" "53  27  28  29  30  31  1  2" \
        "Fr  25.12.2026  1. Weihnachtstag  Feiertag" "Do  24.12.2026  Hans Muster (66 Jahre)" \
        "Do  24.12.2026  18:00. Bescherung. Kirche"; do
        grep -qxF -- "$line" "$work/december.txt" || fail "month sheet of December: no '$line'"
    done
fi

# A month alone on one page, with the samples' longest lists.
if pdf_case sheet_december "$program" "${sample[@]}" --print monatsblatt --print-month 12.2026; then
    pdfinfo "$work/sheet_december.pdf" | grep -qE '^Pages: +1$' ||
        fail "month sheet of December: not one page"
fi

# The marks as the window shows them, found by the day numbers' places on the page.
marks="$work/marks"
mkdir -p "$marks"
printf 'ShowBoth\r\n1\r\n' >"$marks/SETTING.TXT"
printf '10.12.xx;;1970;Geburtstag allein\r\n17.12.xx;;1980;Geburtstag mit Termin\r\n' \
    >"$marks/BIRTHDAY.TXT"
printf '11.12.2026;;09:00;Termin allein\r\n17.12.2026;;10:00;Termin mit Geburtstag\r\n' \
    >"$marks/CALENDAR.TXT"
printf '25.12.xx;;0000;F;Feiertag\r\n16.12.xx;;0000;A;Aktionstag\r\n' >"$marks/XTRADATE.TXT"
if pdf_case marks "$program" --data-dir "$marks" --date 20.12.2026 --print monatsblatt \
    --print-month 12.2026; then
    pdftotext -bbox "$work/marks.pdf" "$work/marks.html"
    pdftoppm -r 144 -f 1 -l 1 "$work/marks.pdf" "$work/marks"
    python3 - "$work/marks.html" "$work"/marks-1.ppm <<'PY' || fail "month sheet: marks"
import re, sys
words = re.findall(r'xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)<',
                   open(sys.argv[1]).read())
data = open(sys.argv[2], "rb").read()
magic, width, height, maxval, pixels = data.split(maxsplit=4)
width, height = int(width), int(height)
scale = 2  # 144 dpi: two pixels a point

def pixel(x, y):
    i = 3 * (int(y * scale) * width + int(x * scale))
    return tuple(pixels[i:i + 3])

def box(number, nth=0):
    found = [tuple(map(float, w[:4])) for w in words if w[4] == number]
    return found[nth]

def near(a, b, tolerance=40):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))

def glyph_has(number, colour, nth=0):
    x0, y0, x1, y1 = box(number, nth)
    count = sum(near(pixel(x0 + (x1 - x0) * i / 40, y0 + (y1 - y0) * j / 40), colour)
                for i in range(40) for j in range(40))
    return count > 20

def fill(number):  # beside the number, inside its cell
    x0, y0, x1, y1 = box(number)
    return pixel(x0 - 3, (y0 + y1) / 2)

def framed(number):  # a dark line within the cell's reach left of the number
    x0, y0, x1, y1 = box(number)
    y = (y0 + y1) / 2
    return any(max(pixel(x0 - d / 2, y)) < 60 for d in range(8, 30))

failures = []
def check(condition, what):
    if not condition:
        failures.append(what)

yellow, white, black = (255, 255, 0), (255, 255, 255), (0, 0, 0)
check(near(fill("10"), yellow, 10) and framed("10"), "birthday: yellow fill with a frame")
check(near(fill("11"), white, 10) and framed("11"), "appointment: white fill with a frame")
check(near(fill("12"), white, 10) and not framed("12"), "a day without marks: no fill, no frame")
check(glyph_has("10", black) and glyph_has("12", black), "days of the month: black numbers")
check(glyph_has("25", (192, 0, 0)) and not glyph_has("25", black), "holiday: dark red number")
check(glyph_has("29", (128, 128, 128), 0) and not glyph_has("29", black, 0),
      "November 29: a grey number")
check(glyph_has("29", black, 1), "December 29: a black number")
# Both marks: the cell split diagonally, the birthday's yellow above the diagonal from the lower
# left to the upper right corner, the appointment's white below it.
x0, y0, x1, y1 = box("17")
check(near(pixel(x0 - 3, y0), yellow, 10) and near(pixel(x1 + 3, y1), white, 10) and framed("17"),
      "birthday and appointment: split yellow and white")
# A kind's number in the shade that can be read on white, of the kind's hue (A: yellow).
check(glyph_has("16", (118, 118, 0), 0) and not glyph_has("16", yellow, 0),
      "special day of kind A: its number dark yellow")
for failure in failures:
    print("marks:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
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
        # grep reads to the end: with -q it could leave pdftotext to a broken pipe, which
        # pipefail counts as a failure.
        pdf_lines "$work/long.pdf" | grep -x "Gedruckt am 20.12.2026  Seite $page von 3" >/dev/null ||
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
bad "month sheet without --pdf" monatsblatt --print monatsblatt --print-month 12.2026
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
