#!/usr/bin/env bash
# The zoom step as a user feels it: bench/zoomstep.cpp presses Ctrl+Plus and Ctrl+Minus in the
# Calendar window, with the reminder window open beside it, on full tables (2048 appointments,
# 1024 birthdays, 512 special days), and times each step from the key to the last repaint of
# both windows, at every factor from 100 % to 300 % and back. It runs under a private Xvfb with a
# 3840 x 2160 screen (so that 300 % fits), on the xcb platform, without a window manager; with
# --wm under openbox. Prints the median and the slowest wall-clock time per step and the median
# processor time of the process (less at the mercy of a busy machine).
#
#   scripts/zoom_step.sh [--wm] [RUNS]   (default 10 runs)
#
# Goal: every step under 50 ms.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
wm=""
if [[ "${1:-}" == "--wm" ]]; then
    wm=openbox
    shift
fi
runs="${1:-10}"

# shellcheck source=lib/full-tables.sh
source "$root/scripts/lib/full-tables.sh"
prepare_full_tables kalender_zoomstep

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
    rm -rf "$work" "$data"
}
trap cleanup EXIT

display=$((300 + $$ % 600))
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 3840x2160x24 -nolisten tcp 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.05; done
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY
chmod 700 "$work"
if [[ -n "$wm" ]]; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
fi
"$build/bench/kalender_zoomstep" "$data" "$runs" 2>"$work/stderr.log"
