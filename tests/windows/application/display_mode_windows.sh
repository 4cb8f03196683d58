#!/usr/bin/env bash
# The windows the program opens at start are those SETTING.TXT's first line names, when no
# notification asks for one: ShowBoth the Calendar and the reminder window, ShowMessage the
# reminder window, ShowCalendar the Calendar window. Each start reports its windows' first paint
# (KALENDER_REPORT_FIRST_PAINT) on the offscreen platform; the test waits for the expected ones.
# Usage: display_mode_windows.sh KALENDER SAMPLE_DATA SCRATCH_DIR
set -u
program=$1
samples=$2
scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch/home" "$scratch/run" && chmod 700 "$scratch/run"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/home/.config \
    XDG_DATA_HOME=$scratch/home/.local/share QT_QPA_PLATFORM=offscreen KALENDER_REPORT_FIRST_PAINT=1
unset KALENDER_WINDOW KALENDER_DATA_DIR
failed=0

# Starts the program with SETTING.TXT's first line MODE and waits until the windows EXPECTED
# (object names) have painted; says which ones did.
check() {
    local mode=$1
    shift
    local data=$scratch/$mode
    cp -r "$samples" "$data"
    printf '%s\r\n1\r\n' "$mode" >"$data/SETTING.TXT"
    "$program" --data-dir "$data" --date 31.12.2027 2>"$scratch/$mode.err" &
    local pid=$! window missing
    for _ in $(seq 600); do
        missing=""
        for window in "$@"; do
            grep -q "^first-paint [0-9.]* $window\$" "$scratch/$mode.err" || missing+=" $window"
        done
        [ -z "$missing" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ -n "$missing" ]; then
        echo "FAIL: $mode opened $(awk '/^first-paint / { printf "%s ", $3 }' "$scratch/$mode.err")without$missing" >&2
        failed=1
    fi
}

check ShowBoth Calendar CalMsgWindow
check ShowMessage CalMsgWindow
check ShowCalendar Calendar
exit $failed
