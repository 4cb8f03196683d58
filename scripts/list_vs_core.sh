#!/usr/bin/env bash
# Times "kalender --list" on full tables (2048 appointments, 1024 birthdays, 512 special days)
# against tools/minimalcore, a QtCore program that makes its application object and ends. Runs
# alternate between the two; medians are reported. Goal: ratio <= 1.5.
#
#   scripts/list_vs_core.sh [RUNS]   (default 200)
#
# KALENDER_BUILD_DIR picks the build (default build-bench, Release), KALENDER_NO_BUILD=1 skips
# building.
set -euo pipefail

runs="${1:-200}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/full-tables.sh"
prepare_full_tables minimalcore

export TZ=UTC LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# A fixed day, so that every run lists the same reminders.
list=("$program" --data-dir "$data" --date 14.06.2024 --time 10:30 --list)
floor=("$build/tools/minimalcore/minimalcore")
[[ "$("${list[@]}" | wc -l)" -ge 100 ]] || { echo "--list printed too little" >&2; exit 1; }

python3 "$root/scripts/lib/compare_runs.py" "$runs" 1.5 \
    minimalcore "${#floor[@]}" "${floor[@]}" "kalender --list" "${list[@]}"
