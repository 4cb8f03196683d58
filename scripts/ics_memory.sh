#!/usr/bin/env bash
# Peak memory (RSS) of --ics over a long range against the same run of another build, run in
# turn: the export writes each event as it is made, so its memory stays flat in their number.
# Data: 64 days after Easter with texts of 4,000 letters, one event each a year.
# Usage: scripts/ics_memory.sh [ROUNDS] [YEARS] [OTHER_PROGRAM]
set -u
rounds=${1:-3}
years=${2:-1583-2000}
other=${3:-}
here=$(cd "$(dirname "$0")/.." && pwd)
program=$here/build/kalender
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
: >"$data/CALENDAR.TXT"
: >"$data/BIRTHDAY.TXT"
long=$(printf 'x%.0s' $(seq 4000))
for offset in $(seq 1 64); do
    printf 'ot.om.xx;;%04d;F;%s\r\n' "$offset" "Tag $offset $long"
done >"$data/XTRADATE.TXT"
measure() { # PROGRAM -> "RSS_KB SECONDS BYTES"
    local bytes
    bytes=$( { /usr/bin/time -f '%M %e' -o "$data/time" "$1" --data-dir "$data" --date 20.12.2026 \
        --time 10:00 --ics --ics-years "$years" | wc -c; } 2>/dev/null)
    echo "$(cat "$data/time") $bytes"
}
for round in $(seq "$rounds"); do
    echo "round $round this build:  $(measure "$program") (RSS KB, s, bytes)"
    [ -n "$other" ] && echo "round $round other build: $(measure "$other") (RSS KB, s, bytes)"
done
