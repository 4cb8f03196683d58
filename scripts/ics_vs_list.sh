#!/usr/bin/env bash
# Times "kalender --ics" against "kalender --list" on full tables (2048 appointments, 1024
# birthdays, 512 special days), runs interleaved so that both see the same machine, and prints
# the medians. Goal: --ics within 1.5 times --list.
# Usage: scripts/ics_vs_list.sh [runs]   (default 30; TZ defaults to Europe/Berlin, so that the
# export writes its VTIMEZONE and zoned times)
set -euo pipefail

runs="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" kalender kalender_bench >/dev/null
program="$build/kalender"

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$build/bench/kalender_bench" --write-tables "$data"

export TZ="${TZ:-Europe/Berlin}" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
common=("$program" --data-dir "$data" --date 14.06.2024 --time 10:30)
"${common[@]}" --ics >"$data/out.ics"
echo "--ics on full tables: $(grep -c '^BEGIN:VEVENT' "$data/out.ics") events," \
    "$(wc -c <"$data/out.ics") bytes, TZ=$TZ"

python3 - "$runs" "${common[@]}" <<'PY'
import statistics, subprocess, sys, time
runs, common = int(sys.argv[1]), sys.argv[2:]
commands = {"--list": common + ["--list"], "--ics": common + ["--ics"]}
times = {name: [] for name in commands}
for _ in range(3):  # warm-up
    for command in commands.values():
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
for _ in range(runs):
    for name, command in commands.items():
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        times[name].append((time.perf_counter() - start) * 1000)
for name, values in times.items():
    print(f"{name:7} median {statistics.median(values):7.2f} ms "
          f"(min {min(values):.2f}, max {max(values):.2f}, {runs} runs)")
ratio = statistics.median(times["--ics"]) / statistics.median(times["--list"])
print(f"ratio --ics / --list: {ratio:.2f} (goal <= 1.50)")
PY
