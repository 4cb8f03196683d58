#!/usr/bin/env bash
# A range of years whose iCalendar output would pass the bound of 1 GiB is named on standard
# error, status 2, and nothing is written; a range within it is written whole.
# Usage: ics_large_range.sh PROGRAM SCRATCH_DIR
set -u
program=$1
scratch=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
: >"$scratch/CALENDAR.TXT"
: >"$scratch/BIRTHDAY.TXT"
# 64 days after Easter, each with a text of 4,000 letters: some 2 GiB over 1583-9999.
long=$(printf 'x%.0s' $(seq 4000))
for offset in $(seq 1 64); do
    printf 'ot.om.xx;;%04d;F;%s\r\n' "$offset" "Tag $offset $long"
done >"$scratch/XTRADATE.TXT"
ics() { timeout 60 "$program" --data-dir "$scratch" --date 20.12.2026 --time 10:00 --ics "$@"; }

ics --ics-years 1583-9999 >"$scratch/out.ics" 2>"$scratch/err.txt"
status=$?
[ $status -eq 2 ] || fail "1583-9999: status $status, expected 2"
grep -q "Die iCalendar-Ausgabe der Jahre 1583-9999 w.*rde gr.*er als 1 GiB" "$scratch/err.txt" ||
    fail "1583-9999 is not named: $(head -c 300 "$scratch/err.txt")"
[ ! -s "$scratch/out.ics" ] || fail "1583-9999 wrote $(stat -c %s "$scratch/out.ics") bytes"

ics --ics-years 2026-2030 >"$scratch/out.ics" 2>"$scratch/err.txt"
status=$?
[ $status -eq 0 ] || fail "2026-2030: status $status: $(cat "$scratch/err.txt")"
tail -c 15 "$scratch/out.ics" | grep -q 'END:VCALENDAR' || fail "2026-2030 is not written whole"

[ "$failures" -eq 0 ] || exit 1
echo "large range OK"
