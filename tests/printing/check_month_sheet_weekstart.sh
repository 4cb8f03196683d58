#!/usr/bin/env bash
# The printed month sheet of January 2027 with "Wochenbeginn: Montag" and with Sunday first,
# read back from its PDF: the weekday header in the order of the columns, and each row's week
# number beside its days. With Monday first, Sunday 03.01.2027 ends the row of week 53 and
# Monday the 4th begins week 1; with Sunday first the 3rd begins the row whose number, 1, is
# the week of its Monday to Saturday.
# Usage: check_month_sheet_weekstart.sh PROGRAM
set -u

program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

check_sheet() {
    local name="$1" setting="$2" header="$3"
    shift 3
    local data="$work/$name"
    mkdir -p "$data"
    printf 'ShowBoth\r\n1\r\n%b' "$setting" >"$data/SETTING.TXT"
    : >"$data/XTRADATE.TXT"
    : >"$data/BIRTHDAY.TXT"
    : >"$data/CALENDAR.TXT"
    if ! "$program" --data-dir "$data" --date 20.12.2026 --print monatsblatt \
        --print-month 01.2027 --pdf "$work/$name.pdf" 2>"$work/$name.err"; then
        fail "$name: status $?: $(cat "$work/$name.err")"
        return
    fi
    pdftotext -bbox "$work/$name.pdf" "$work/$name.html"
    python3 - "$name" "$work/$name.html" "$header" "$@" <<'PY' || fail "$name: the sheet"
import re, sys

name, html, header, expected = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
# Each word by its left edge and its middle's height: the week numbers are smaller than the days.
words = [(float(a), (float(b) + float(d)) / 2, w) for a, b, d, w in re.findall(
    r'xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)<',
    open(html).read())]

def line_of(word):  # the words on the line of `word`, left to right
    return [w for _, _, w in sorted((x, y, w) for x, y, w in words if abs(y - word[1]) < 4)]

failures = []
kw = [w for w in words if w[2] == "KW"]
if not kw:
    failures.append("no weekday header")
else:
    shown = " ".join(line_of(kw[0]))
    if shown != header:
        failures.append("header %r, not %r" % (shown, header))
    # The rows under the header: a week number left of the first day column, then its days.
    rows = []
    for x, y, w in sorted(words, key=lambda w: w[1]):
        if y > kw[0][1] + 3 and x < kw[0][0] + 20 and re.fullmatch(r"\d{1,2}", w):
            rows.append(" ".join(line_of((x, y, w))))
    if rows[:len(expected)] != expected:
        failures.append("rows %r, not %r" % (rows[:6], expected))
for f in failures:
    print(name + ": " + f, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
}

check_sheet monday 'Wochenbeginn: Montag\r\n' "KW Mo Di Mi Do Fr Sa So" \
    "53 28 29 30 31 1 2 3" "1 4 5 6 7 8 9 10" "2 11 12 13 14 15 16 17" \
    "3 18 19 20 21 22 23 24" "4 25 26 27 28 29 30 31" "5 1 2 3 4 5 6 7"
check_sheet sunday '' "KW So Mo Di Mi Do Fr Sa" \
    "53 27 28 29 30 31 1 2" "1 3 4 5 6 7 8 9" "2 10 11 12 13 14 15 16" \
    "3 17 18 19 20 21 22 23" "4 24 25 26 27 28 29 30" "5 31 1 2 3 4 5 6"

[ "$failures" -eq 0 ] && echo "month sheet week start: all checks passed"
exit $((failures > 0))
