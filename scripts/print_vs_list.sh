#!/usr/bin/env bash
# Times "kalender --print astro" for a whole year against "kalender --list" on the same full
# tables (2048 appointments, 1024 birthdays, 512 special days), the two runs interleaved so that
# both see the same machine. Prints the medians side by side and their ratio. Goal: <= 3: a year
# of sun, moon and seasons may take three times a list of the reminders.
# Usage: scripts/print_vs_list.sh [runs]   (default 30)
set -euo pipefail

runs="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/full-tables.sh"
prepare_full_tables

export TZ=Europe/Berlin LC_ALL=C.UTF-8
list=("$program" --data-dir "$data" --date 14.06.2024 --time 10:30 --list)
astro=("$program" --data-dir "$data" --date 14.06.2024 --time 10:30 --print astro)
python3 "$root/scripts/lib/compare_runs.py" "$runs" 3 \
    --list "${#list[@]}" "${list[@]}" "--print astro" "${astro[@]}"
