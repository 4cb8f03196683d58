#!/usr/bin/env bash
# A second start of the windows raises the first program's windows and ends with status 0; the
# terminal's modes run beside it as ever; a socket left by a killed program is taken over.
# Usage: second_start.sh PROGRAM DATA_DIR SCRATCH_DIR
set -u
program=$1
data=$2
scratch=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../support/script-checks.sh"
rm -rf "$scratch" && mkdir -p "$scratch/runtime" && chmod 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=offscreen HOME=$scratch
socket="$XDG_RUNTIME_DIR/kalender-$(id -u).socket"

start_first() { # LOG
    KALENDER_REPORT_FIRST_PAINT=1 "$program" --data-dir "$data" --date 20.12.2026 2>"$1" &
    first=$!
    for _ in $(seq 600); do grep -q '^first-paint' "$1" && [ -S "$socket" ] && return 0; sleep 0.05; done
    fail "the first start shows no window: $(cat "$1")"
    return 1
}

start_first "$scratch/first.err"
# A later start in windows mode ends at once, status 0, and shows nothing itself.
KALENDER_REPORT_FIRST_PAINT=1 timeout 20 "$program" --data-dir "$data" 2>"$scratch/second.err"
status=$?
[ "$status" -eq 0 ] || fail "second start: status $status: $(cat "$scratch/second.err")"
grep -q '^first-paint' "$scratch/second.err" && fail "the second start opened windows itself"
kill -0 "$first" 2>/dev/null || fail "the first program ended"
# The terminal's modes are not handed over.
"$program" --data-dir "$data" --date 09.08.1999 --list >"$scratch/list.txt" ||
    fail "--list beside a running program failed"
[ -s "$scratch/list.txt" ] || fail "--list beside a running program printed nothing"

# Killed, the first program leaves its socket behind; the next start takes its place.
kill -9 "$first"
wait "$first" 2>/dev/null
[ -S "$socket" ] || fail "no socket left behind to test with"
start_first "$scratch/third.err" && {
    timeout 20 "$program" --data-dir "$data" 2>"$scratch/fourth.err" ||
        fail "a start after the take-over: $(cat "$scratch/fourth.err")"
    kill -0 "$first" 2>/dev/null || fail "the program that took over ended"
    kill "$first"
    wait "$first" 2>/dev/null
}

[ "$failures" -eq 0 ] || exit 1
echo "second start: handed over, status 0"
