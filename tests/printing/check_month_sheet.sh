#!/usr/bin/env bash
# The printed month sheet of a year, A4 portrait and with --querformat, read back from its PDF:
# one page a month with a grid of one size on every page (the grey rules of the grid found in
# the pixels), the lists under the grid in portrait and beside it in landscape, in a smaller type
# where they must, and only a month with more rows than fit going on to a second page.
# Usage: check_month_sheet.sh PROGRAM
set -u

program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

# A year of 2026 with lists of very different lengths: January none at all, March 34
# appointments (more than fit under or beside the grid in the body's type, few enough for a
# smaller one), June 90 (more than fit in any type), the other months one or two.
data="$work/data"
mkdir -p "$data"
printf 'ShowBoth\r\n1\r\n' >"$data/SETTING.TXT"
printf '05.02.xx;;1970;Geburtstag im Februar\r\n' >"$data/BIRTHDAY.TXT"
printf '25.12.xx;;0000;F;1. Weihnachtstag\r\n' >"$data/XTRADATE.TXT"
{
    for i in $(seq 1 34); do
        printf '%02d.03.2026;;%02d:%02d;Termin %d im März\r\n' $(((i - 1) % 31 + 1)) $((i % 24)) \
            $((i % 60)) "$i"
    done
    for i in $(seq 1 90); do
        printf '%02d.06.2026;;%02d:%02d;Termin %d im Juni\r\n' $(((i - 1) % 30 + 1)) $((i % 24)) \
            $((i % 60)) "$i"
    done
    for month in 02 04 05 07 08 09 10 11 12; do
        printf '10.%s.2026;;09:00;Termin allein\r\n' "$month"
    done
} >"$data/CALENDAR.TXT"

check_orientation() {
    local name="$1" size="$2"
    shift 2
    local pdf="$work/$name.pdf"
    if ! "$program" --data-dir "$data" --date 20.12.2026 --print monatsblatt --pdf "$pdf" "$@" \
        >"$work/$name.out" 2>"$work/$name.err"; then
        fail "$name: status $?: $(cat "$work/$name.err")"
        return
    fi
    pdfinfo "$pdf" | grep -q "Page size: *$size pts (A4)" || fail "$name: not $size"
    # Twelve pages and June's one page more.
    pdfinfo "$pdf" | grep -qE '^Pages: +13$' ||
        fail "$name: $(pdfinfo "$pdf" | grep Pages) instead of 13"
    pdftotext -bbox "$pdf" "$work/$name.html"
    pdftoppm -gray -r 72 "$pdf" "$work/$name"
    python3 - "$name" "$work/$name.html" "$work/$name" <<'PY' || fail "$name: the pages"
import glob, re, sys

name, html, prefix = sys.argv[1], sys.argv[2], sys.argv[3]
landscape = name == "landscape"
pages = []
for page in re.findall(r"<page [^>]*>(.*?)</page>", open(html).read(), re.S):
    pages.append([(float(a), float(b), float(c), float(d), w) for a, b, c, d, w in re.findall(
        r'xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)<', page)])

failures = []
def check(condition, what):
    if not condition:
        failures.append(what)

def words(page, text):
    return [w for w in page if w[4] == text]

months = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
          "Oktober", "November", "Dezember"]
# The pages of the sheets: a month's name over its grid; June goes on to the page after its own.
sheets = [i for i, page in enumerate(pages) if words(page, "KW")]
check(len(sheets) == 12, "%d pages with a grid" % len(sheets))
for m, i in enumerate(sheets[:12]):
    check(words(pages[i], months[m]), "the sheet of %s on page %d" % (months[m], i + 1))
june = sheets[5] if len(sheets) == 12 else 0
check(sheets[6:7] == [june + 2], "June's lists go on to one page more")

def rows(page, month):
    return len(re.findall(r"Termin \d+ im " + month, " ".join(w[4] for w in page)))

# Every row of March on its one page, all of June on its two.
check(rows(pages[sheets[2]], "März") == 34, "March: %d of 34 rows on its page"
      % rows(pages[sheets[2]], "März"))
check(rows(pages[june], "Juni") + rows(pages[june + 1], "Juni") == 90, "June: rows lost")
text = lambda page: " ".join(w[4] for w in page)
check(text(pages[june + 1]).startswith("Monatsblatt 2026 Juni 2026 (Fortsetzung) Termine "
                                       "(Fortsetzung)"),
      "June's second page does not say that June's appointments go on there")
check(sum(1 for p in pages if words(p, "(Fortsetzung)")) == 1, "another month goes on")

def height(page, text):
    found = words(page, text)
    return found[0][3] - found[0][1] if found else 0

def grid_box(page):  # the week numbers' head, and the last weekday's, whichever day comes last
    kw = words(page, "KW")[0]
    heads = [w for w in page if w[4] in ("So", "Mo", "Di", "Mi", "Do", "Fr", "Sa")
             and abs(w[1] - kw[1]) < 2]
    return kw, max(heads, key=lambda w: w[2])

for m, i in enumerate(sheets[:12]):
    page = pages[i]
    kw, sa = grid_box(page)
    day = next((w for w in page if w[4] == "15" and w[1] > kw[3] and w[0] > kw[2]), None)
    check(day is not None, "%s: no day 15" % months[m])
    # The day numbers are larger than the list text.
    row_word = "Termin" if words(page, "Termin") else "Keine"
    check(day and day[3] - day[1] > height(page, row_word),
          "%s: day numbers not larger than the lists' text" % months[m])
    heading = words(page, "Termine")[0]
    if landscape:
        check(heading[0] > sa[2], "%s: the lists do not stand beside the grid" % months[m])
        check(heading[1] < day[1], "%s: the lists do not begin beside the grid's top" % months[m])
    else:
        lowest = max(w[3] for w in page if re.fullmatch(r"\d{1,2}", w[4]) and w[0] < sa[2] + 5
                     and w[1] > kw[3] and w[1] < heading[1] + 1)
        check(heading[1] > lowest and heading[0] < kw[2],
              "%s: the lists do not stand under the grid" % months[m])

# A smaller type only where it must be: March's and June's rows smaller than February's.
februar = height(pages[sheets[1]], "Termin")
check(0 < height(pages[sheets[2]], "Termin") < februar, "March is not set smaller")
check(0 < height(pages[june], "Termin") < height(pages[sheets[2]], "Termin") + 0.01,
      "June is not set at least as small as March")
check(height(pages[sheets[7]], "Termin") == februar, "August is not in the body's type")

# The grid's grey rules (under the weekday header, right of the week numbers, under the last
# row) at the same places on every sheet: one size of grid every month.
def rules(path):
    data = open(path, "rb").read()
    magic, width, height, maxval, pixels = data.split(maxsplit=4)
    width, height = int(width), int(height)
    grey = lambda v: 90 <= v <= 190
    found = []
    for y in range(height):
        line = pixels[y * width:(y + 1) * width]
        run = best = 0
        for v in line:
            run = run + 1 if grey(v) else 0
            best = max(best, run)
        if best > width // 4:
            found.append(y)
    columns = []
    for x in range(width):
        run = best = 0
        for y in range(height):
            run = run + 1 if grey(pixels[y * width + x]) else 0
            best = max(best, run)
        if best > height // 5:
            columns.append(x)
    return found, columns

images = sorted(glob.glob(prefix + "-*.pgm"), key=lambda p: int(re.search(r"-(\d+)\.pgm$", p)[1]))
geometry = [rules(images[i]) for i in sheets[:12]]
check(all(g[0] and g[1] for g in geometry), "no grey rules found")
check(all(g == geometry[0] for g in geometry), "the grids differ: %s" % [
    (g[0][:1] + g[0][-1:], g[1][:1]) for g in geometry])

for f in failures:
    print(name + ": " + f, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
}

check_orientation portrait "595 x 842"
check_orientation landscape "842 x 595" --querformat

# --querformat belongs to --pdf.
message="$("$program" --data-dir "$data" --print termine --querformat 2>&1 >/dev/null)"
status=$?
[ "$status" -eq 2 ] || fail "--querformat without --pdf: status $status"
grep -q -- '--querformat' <<<"$message" || fail "--querformat without --pdf: '$message'"

[ "$failures" -eq 0 ] && echo "month sheet: all checks passed"
exit $((failures > 0))
