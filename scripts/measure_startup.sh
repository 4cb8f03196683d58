#!/usr/bin/env bash
# Start-up time to the first painted Calendar window and peak memory of kalender, against the
# floor of tools/minimalwindow (the same two window sizes, 42 labels), both under a private Xvfb
# without a window manager. Runs alternate between the two programs; medians are reported.
#
#   scripts/measure_startup.sh [RUNS]          (default 15) on the sample data
#   scripts/measure_startup.sh --full [RUNS]   on full tables (2048 appointments, 1024 birthdays,
#                                              512 special days, written by kalender_bench)
#
# KALENDER_BUILD_DIR picks the build (default build-startup), KALENDER_NO_BUILD=1 skips building.
#
# Goals: start-up <= 1.25 x the floor; peak memory (VmHWM) <= the floor + 10 MB.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KALENDER_BUILD_DIR:-$root/build-startup}"
full=""
if [[ "${1:-}" == "--full" ]]; then
    full=1
    shift
fi
runs="${1:-15}"
settle=1.5 # seconds after the first paint before the peak memory is read

# shellcheck source=lib/measure-common.sh
source "$root/scripts/lib/measure-common.sh"
build_measured_programs

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb "$work/xvfb.log"
export KALENDER_REPORT_FIRST_PAINT=1

data="$root/data"
if [[ -n "$full" ]]; then
    [[ -n "${KALENDER_NO_BUILD:-}" ]] || ninja -C "$build" kalender_bench >/dev/null
    data="$work/full-tables"
    mkdir -p "$data"
    "$build/bench/kalender_bench" --write-tables "$data" >/dev/null
fi
kalender=("$build/kalender" --data-dir "$data" --date 20.12.2026 --time 10:00)
floor=("$build/tools/minimalwindow/minimalwindow")

# One start: prints "<milliseconds to first paint> <VmHWM in kB>".
measure() {
    local log="$work/stderr" start pid paint hwm
    : >"$log"
    start=$EPOCHREALTIME
    "$@" 2>"$log" &
    pid=$!
    for _ in $(seq 4000); do
        grep -q '^first-paint .* Calendar$' "$log" && break
        sleep 0.005
    done
    paint="$(awk '/^first-paint .* Calendar$/{print $2; exit}' "$log")"
    [[ -n "$paint" ]] || { echo "no first paint from $1" >&2; kill "$pid"; exit 1; }
    sleep "$settle"
    hwm="$(awk '/^VmHWM:/{print $2}' "/proc/$pid/status")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v s="$start" -v p="$paint" -v h="$hwm" 'BEGIN{printf "%.1f %d\n", (p - s) * 1000, h}'
}

median() { sort -g | awk '{v[NR]=$1} END{print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

measure "${kalender[@]}" >/dev/null # warm the file cache and the X server
measure "${floor[@]}" >/dev/null
: >"$work/kalender" && : >"$work/floor"
for i in $(seq "$runs"); do
    measure "${kalender[@]}" >>"$work/kalender"
    measure "${floor[@]}" >>"$work/floor"
    printf '\rrun %d/%d' "$i" "$runs" >&2
done
echo >&2

k_ms="$(cut -d' ' -f1 "$work/kalender" | median)"
f_ms="$(cut -d' ' -f1 "$work/floor" | median)"
k_kb="$(cut -d' ' -f2 "$work/kalender" | median)"
f_kb="$(cut -d' ' -f2 "$work/floor" | median)"
echo "start-up runs (ms): kalender $(cut -d' ' -f1 "$work/kalender" | tr '\n' ' ')"
echo "                    floor    $(cut -d' ' -f1 "$work/floor" | tr '\n' ' ')"
awk -v k="$k_ms" -v f="$f_ms" -v km="$k_kb" -v fm="$f_kb" -v n="$runs" 'BEGIN {
    r = k / f; d = (km - fm) / 1024
    printf "median start-up to first paint (%d runs): kalender %.1f ms, floor %.1f ms, ratio %.2f (goal <= 1.25): %s\n",
        n, k, f, r, r <= 1.25 ? "met" : "MISSED"
    printf "median peak memory VmHWM: kalender %.1f MB, floor %.1f MB, difference %.1f MB (goal <= 10 MB): %s\n",
        km / 1024, fm / 1024, d, d <= 10 ? "met" : "MISSED"
}'
