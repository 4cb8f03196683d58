#!/usr/bin/env bash
# Times "kalender --print monatsblatt --pdf" for a whole year on full tables (2048 appointments,
# 1024 birthdays, 512 special days) and on the samples, and prints the medians and the pages.
# Goal: a year within 1 s.
# Usage: scripts/monthsheet_speed.sh [runs]   (default 10)
set -euo pipefail

runs="${1:-10}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/full-tables.sh"
prepare_full_tables
out="$(mktemp -d)"
trap 'rm -rf "$data" "$out"' EXIT

export TZ=Europe/Berlin LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
time_year() {
    local name="$1" dir="$2"
    python3 - "$runs" "$program" --data-dir "$dir" --date 14.06.2024 --print monatsblatt \
        --pdf "$out/$name.pdf" <<'PY'
import os, statistics, subprocess, sys, time
runs, command = int(sys.argv[1]), sys.argv[2:]
times = []
for i in range(runs + 2):
    start = time.perf_counter()
    subprocess.run(command, check=True, stderr=subprocess.DEVNULL)
    if i >= 2:  # the first two warm the file cache
        times.append(time.perf_counter() - start)
print(f"median {statistics.median(times) * 1000:7.1f} ms  max {max(times) * 1000:7.1f} ms", end="")
PY
    echo "  $name, $(pdfinfo "$out/$name.pdf" | awk '/^Pages:/ { print $2 }') pages"
}
time_year "full tables" "$data"
time_year "samples" "$root/data"
