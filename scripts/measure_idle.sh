#!/usr/bin/env bash
# Idle processor time of kalender with both windows open (the reminder title slides every 70 ms,
# the Calendar clock ticks every second) against tools/minimalwindow --titles, which sets two
# window titles at the same rates. Both run side by side on a private Xvfb without a window
# manager; utime + stime from /proc/<pid>/stat are taken before and after the period.
#
#   scripts/measure_idle.sh [SECONDS] [RUNS]   (defaults 60 and 1)
#
# KALENDER_BUILD_DIR picks the build (default build-startup), KALENDER_NO_BUILD=1 skips building,
# KEEP_LOGS=1 prints the programs' output at the end.
#
# Goal: kalender <= 1.2 x the floor.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KALENDER_BUILD_DIR:-$root/build-startup}"
seconds="${1:-60}"
runs="${2:-1}"
warmup=3 # seconds for start-up to finish before the period begins

# shellcheck source=lib/measure-common.sh
source "$root/scripts/lib/measure-common.sh"
build_measured_programs

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    [[ -n "${KEEP_LOGS:-}" ]] && cat "$work"/*.log >&2
    rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb "$work/xvfb.log"
pids+=("$xvfb_pid")
unset KALENDER_REPORT_FIRST_PAINT

ticks_per_second="$(getconf CLK_TCK)"
# utime + stime of all the process's threads, in clock ticks (fields 14 and 15 after the name).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

for run in $(seq "$runs"); do
    "$build/kalender" --data-dir "$root/data" --date 20.12.2026 --time 10:00 2>"$work/k.log" &
    k_pid=$!
    pids+=("$k_pid")
    "$build/tools/minimalwindow/minimalwindow" --titles 2>"$work/f.log" &
    f_pid=$!
    pids+=("$f_pid")
    sleep "$warmup"
    k0="$(cpu_ticks "$k_pid")"
    f0="$(cpu_ticks "$f_pid")"
    sleep "$seconds"
    for pid in "$xvfb_pid" "$k_pid" "$f_pid"; do
        kill -0 "$pid" 2>/dev/null && continue
        echo "process $pid (Xvfb $xvfb_pid, kalender $k_pid, floor $f_pid) ended during the period" >&2
        cat "$work"/*.log >&2
        exit 1
    done
    k1="$(cpu_ticks "$k_pid")"
    f1="$(cpu_ticks "$f_pid")"
    kill "$k_pid" "$f_pid"
    wait "$k_pid" "$f_pid" 2>/dev/null || true
    pids=("$xvfb_pid")
    awk -v k=$((k1 - k0)) -v f=$((f1 - f0)) -v t="$ticks_per_second" -v s="$seconds" -v r="$run" 'BEGIN {
        ratio = f > 0 ? k / f : 0
        printf "run %d, %d s idle: kalender %.0f ms cpu, floor %.0f ms cpu, ratio %.2f (goal <= 1.2): %s\n",
            r, s, k * 1000 / t, f * 1000 / t, ratio, (f > 0 && ratio <= 1.2) ? "met" : "MISSED"
    }'
done
