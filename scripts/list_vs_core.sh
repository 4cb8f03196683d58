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
build="${KALENDER_BUILD_DIR:-$root/build-bench}"

if [[ -z "${KALENDER_NO_BUILD:-}" ]]; then
    [[ -f "$build/build.ninja" ]] ||
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    ninja -C "$build" kalender minimalcore kalender_bench >/dev/null
fi

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$build/bench/kalender_bench" --write-tables "$data"

export TZ=UTC LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# A fixed day, so that every run lists the same reminders.
list=("$build/kalender" --data-dir "$data" --date 14.06.2024 --time 10:30 --list)
floor=("$build/tools/minimalcore/minimalcore")
[[ "$("${list[@]}" | wc -l)" -gt 100 ]] || { echo "--list printed too little" >&2; exit 1; }

python3 - "$runs" "${#list[@]}" "${list[@]}" "${floor[@]}" <<'PY'
import os, statistics, sys, time
runs, count = int(sys.argv[1]), int(sys.argv[2])
listing, floor = sys.argv[3:3 + count], sys.argv[3 + count:]
devnull = os.open(os.devnull, os.O_WRONLY)

def run_ms(command):
    start = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
    _, status = os.waitpid(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if status != 0:
        sys.exit(f"{command[0]} failed with status {status}")
    return elapsed

for _ in range(5):  # warm the file cache
    run_ms(listing), run_ms(floor)
times = {"list": [], "floor": []}
for _ in range(runs):
    times["list"].append(run_ms(listing))
    times["floor"].append(run_ms(floor))
k, f = statistics.median(times["list"]), statistics.median(times["floor"])
print(f"median of {runs} runs each: kalender --list on full tables {k:.2f} ms, "
      f"minimalcore {f:.2f} ms, ratio {k / f:.2f} (goal <= 1.5): {'met' if k / f <= 1.5 else 'MISSED'}")
PY
