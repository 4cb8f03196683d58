#!/usr/bin/env bash
# Starting the windows without a display: the German message and status 1, never Qt's abort
# (status 134). Covers no display at all, xcb chosen without DISPLAY, and a DISPLAY that names
# no running X server (Qt's own failure, caught while the application object is made).
# Usage: no_display.sh PROGRAM DATA_DIR
set -u
program=$1
data=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"
expected="kalender: keine grafische Anzeige gefunden. Im Terminal zeigt „kalender --list“ die Erinnerungen."

# A display number with no X server behind it.
free_display=$((700 + $$ % 200))
while [ -e "/tmp/.X11-unix/X$free_display" ] || [ -e "/tmp/.X$free_display-lock" ]; do
    free_display=$((free_display + 1))
done

check() { # NAME ENV-ARGS...
    local name=$1 output status
    shift
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" \
        timeout 20 "$program" --data-dir "$data" 2>&1)
    status=$?
    [ "$status" -eq 1 ] || fail "$name: status $status, expected 1"
    [ "$output" = "$expected" ] || fail "$name: printed: $output"
}

check "no display at all"
check "xcb without DISPLAY" QT_QPA_PLATFORM=xcb
check "an unreachable DISPLAY" DISPLAY=":$free_display"
check "an unreachable DISPLAY with xcb" DISPLAY=":$free_display" QT_QPA_PLATFORM=xcb

# The terminal's modes still work without a display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --data-dir "$data" \
    --date 09.08.1999 --list >/dev/null || fail "--list without a display failed"

[ "$failures" -eq 0 ] || exit 1
echo "no display: German message, status 1"
