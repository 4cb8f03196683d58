#!/usr/bin/env bash
# Times "kalender --list" on full tables (2048 appointments, 1024 birthdays, 512 special days)
# against "kalender --version" of the same binary: the difference is what reading and computing
# the reminders add to the program's start. Since --version loads QtCore alone, the goal is
# measured by scripts/list_vs_core.sh against an empty QtCore program instead.
# Usage: scripts/list_vs_version.sh [runs]   (default 30)
set -euo pipefail

runs="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/full-tables.sh"
prepare_full_tables

# A fixed day, so that every run lists the same reminders.
list=("$program" --data-dir "$data" --date 14.06.2024 --time 10:30 --list)
version=("$program" --version)
"${list[@]}" >/dev/null

export TZ=UTC LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen

if command -v hyperfine >/dev/null; then
    hyperfine --warmup 3 --runs "$runs" --export-json "$data/times.json" \
        "${version[*]}" "${list[*]}" >/dev/null
    python3 - "$data/times.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
version, listing = (r["mean"] * 1000 for r in results)
print(f"--version mean: {version:.2f} ms")
print(f"--list    mean: {listing:.2f} ms")
print(f"ratio: {listing / version:.2f}")
PY
else
    python3 - "$runs" "${#version[@]}" "${version[@]}" "${list[@]}" <<'PY'
import statistics, subprocess, sys, time
runs, count = int(sys.argv[1]), int(sys.argv[2])
commands = {"--version": sys.argv[3:3 + count], "--list": sys.argv[3 + count:]}

def mean_ms(command):
    for _ in range(3):  # warm-up
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.mean(times), statistics.stdev(times)

(version, vsd), (listing, lsd) = mean_ms(commands["--version"]), mean_ms(commands["--list"])
print(f"--version mean: {version:.2f} ms (sd {vsd:.2f}, {runs} runs)")
print(f"--list    mean: {listing:.2f} ms (sd {lsd:.2f}, {runs} runs)")
print(f"ratio: {listing / version:.2f}")
PY
fi
