#!/usr/bin/env bash
# Times "kalender --ics" against "kalender --list" on full tables (2048 appointments, 1024
# birthdays, 512 special days), runs interleaved so that both see the same machine, and prints
# the medians. Goal: --ics within 1.5 times --list.
# Usage: scripts/ics_vs_list.sh [runs]   (default 30; TZ defaults to Europe/Berlin, so that the
# export writes its VTIMEZONE and zoned times)
set -euo pipefail

runs="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/full-tables.sh"
prepare_full_tables

export TZ="${TZ:-Europe/Berlin}" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
common=("$program" --data-dir "$data" --date 14.06.2024 --time 10:30)
"${common[@]}" --ics >"$data/out.ics"
echo "--ics on full tables: $(grep -c '^BEGIN:VEVENT' "$data/out.ics") events," \
    "$(wc -c <"$data/out.ics") bytes, TZ=$TZ"

list=("${common[@]}" --list)
python3 "$root/scripts/lib/compare_runs.py" "$runs" 1.5 \
    --list "${#list[@]}" "${list[@]}" --ics "${common[@]}" --ics
