#!/usr/bin/env bash
# The terminal's modes load QtCore alone: the program does not depend on Qt Gui, Widgets or
# PrintSupport, and none of them is loaded by --list, --month, --check, --where, --ics, --print,
# --help, --version or a --notify that opens no window. libical and libnova are loaded only by
# --ics and `--print astro`, each from its own library. Opening the windows does load them, from
# the windows library beside the program; without that library the program names it, status 1.
# Usage: terminal_libraries.sh PROGRAM DATA_DIR SCRATCH_DIR
set -u
program=$1
data=$2
scratch=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"
window_libraries='libQt6(Gui|Widgets|PrintSupport|XcbQpa|OpenGL)\.so|kalender_windows'
# What only --notify loads, from its own library.
bus_libraries='libQt6DBus\.so|libdbus-1|kalender_notifier'
# What only --ics loads, and what only the astronomical data load.
ics_libraries='libical|kalender_ics'
astronomy_libraries='libnova|kalender_astronomy'
rm -rf "$scratch" && mkdir -p "$scratch"

needed=$(readelf -d "$program" | grep NEEDED)
echo "$needed" | grep -q 'libQt6Core\.so' || fail "readelf shows no libQt6Core: $needed"
if echo "$needed" | grep -Eq 'libQt6(Gui|Widgets|PrintSupport|DBus)|libical|libnova'; then
    fail "the program depends on a library of another part: $needed"
fi

# One run; prints the libraries that the dynamic loader opened.
loaded_libraries() {
    LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/ld" "$@" >/dev/null 2>&1
    local status=$?
    cat "$scratch"/ld.* | grep -Eo 'file=[^ ]+' | sort -u
    rm -f "$scratch"/ld.*
    return $status
}

# Each mode with what it must load besides QtCore; all other parts' libraries stay unloaded.
while IFS='|' read -r mode own; do
    # shellcheck disable=SC2086
    libraries=$(loaded_libraries "$program" --data-dir "$data" --date 09.08.1999 $mode)
    echo "$libraries" | grep -q 'libQt6Core\.so' || fail "$mode: libQt6Core not seen in: $libraries"
    for library in $own; do
        echo "$libraries" | grep -q "$library" || fail "$mode did not load $library: $libraries"
    done
    unwanted="$window_libraries|$bus_libraries"
    [ "$own" = "kalender_ics libical" ] || unwanted="$unwanted|$ics_libraries"
    [ "$own" = "kalender_astronomy libnova" ] || unwanted="$unwanted|$astronomy_libraries"
    if echo "$libraries" | grep -Eq "$unwanted"; then
        fail "$mode loaded: $(echo "$libraries" | grep -E "$unwanted")"
    fi
done <<'MODES'
--list|
--list --today-only|
--month 08.1999|
--check|
--where|
--help|
--version|
--bogus|
--print termine|
--print geburtstage|
--ics|kalender_ics libical
--print astro --print-month 03.1999|kalender_astronomy libnova
MODES

# --notify waits for the bus under QtCore and QtDBus; here the bus is missing, status 1.
libraries=$(DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" loaded_libraries "$program" \
    --data-dir "$data" --date 20.12.2026 --notify)
for library in kalender_notifier libQt6DBus; do
    echo "$libraries" | grep -q "$library" || fail "--notify did not load $library: $libraries"
done
if echo "$libraries" | grep -Eq "$window_libraries"; then
    fail "--notify loaded window libraries: $(echo "$libraries" | grep -E "$window_libraries")"
fi

# The windows do load them; the run is ended after a moment.
libraries=$(QT_QPA_PLATFORM=offscreen loaded_libraries timeout 2 "$program" --data-dir "$data")
for library in kalender_windows libQt6Gui libQt6Widgets; do
    echo "$libraries" | grep -q "$library" || fail "the windows did not load $library"
done

# The working directory is never searched for libraries: a broken libQt6Core there changes
# nothing, and the program and its modules carry no search path of their own.
mkdir -p "$scratch/cwd"
echo 'not a library' >"$scratch/cwd/libQt6Core.so.6"
version=$(cd "$scratch/cwd" && "$program" --version 2>&1) ||
    fail "a file in the working directory broke the start: $version"
for file in "$program" "$(dirname "$program")"/kalender_*.so; do
    if readelf -d "$file" | grep -Eq 'RUNPATH|RPATH'; then
        fail "$(basename "$file") has a search path: $(readelf -d "$file" | grep -E 'RUNPATH|RPATH')"
    fi
done

# A program without its windows library says so and ends with status 1.
cp "$program" "$scratch/kalender"
message=$(QT_QPA_PLATFORM=offscreen "$scratch/kalender" --data-dir "$data" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "without the windows library: status $status, expected 1"
case $message in
"kalender: die Fenster lassen sich nicht laden: "*kalender_windows*) ;;
*) fail "without the windows library the program printed: $message" ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "terminal modes load QtCore alone"
