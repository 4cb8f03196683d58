#!/usr/bin/env bash
# Times "kalender --print astro" for a whole year against "kalender --list" on the same full
# tables (2048 appointments, 1024 birthdays, 512 special days), the two runs interleaved so that
# both see the same machine. Prints the medians side by side and their ratio. Goal: <= 1.50.
# Usage: scripts/print_vs_list.sh [runs]   (default 30)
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

export TZ=Europe/Berlin LC_ALL=C.UTF-8
list=("$program" --data-dir "$data" --date 14.06.2024 --time 10:30 --list)
astro=("$program" --data-dir "$data" --date 14.06.2024 --time 10:30 --print astro)

python3 - "$runs" "${#list[@]}" "${list[@]}" "${astro[@]}" <<'PY'
import statistics, subprocess, sys, time
runs, count = int(sys.argv[1]), int(sys.argv[2])
commands = {"--list": sys.argv[3:3 + count], "--print astro": sys.argv[3 + count:]}

def once(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000

for command in commands.values():  # warm-up
    for _ in range(3):
        once(command)
times = {name: [] for name in commands}
for _ in range(runs):
    for name, command in commands.items():
        times[name].append(once(command))

median = {name: statistics.median(values) for name, values in times.items()}
for name, values in times.items():
    print(f"{name:14} median {median[name]:7.2f} ms  (min {min(values):.2f}, max {max(values):.2f}, {runs} runs)")
ratio = median["--print astro"] / median["--list"]
print(f"ratio: {ratio:.2f} (goal <= 1.50)")
PY
