#!/usr/bin/env bash
# What the resident reminder process (kalender --erinnern) costs while it waits, side by side with
# tools/minimalbus (QtCore with a session bus connection, idling in its event loop), both started
# at once on a private session bus with the tests' notification service: wake-ups (voluntary and
# involuntary context switches from /proc/PID/status), processor time (utime + stime from
# /proc/PID/stat) and resident memory (VmRSS, VmHWM) over SECONDS of idling, after a settling
# second. The data directory holds appointments with times, none of whose alarms falls into the
# measured span, and "Vorwarnung: 15"; the process has sent the day's notification at its start.
#
#   scripts/resident_idle.sh [SECONDS]   (default 600)
#
# KALENDER_BUILD_DIR picks the build (default build), KALENDER_NO_BUILD=1 skips building.
set -euo pipefail

seconds="${1:-600}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KALENDER_BUILD_DIR:-$root/build}"

if [ -z "${KALENDER_INSIDE_SESSION:-}" ]; then
    if [ -z "${KALENDER_NO_BUILD:-}" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build "$build" -j6 --target kalender kalender_notifier minimalbus \
            fake_notifications >/dev/null
    fi
    KALENDER_INSIDE_SESSION=1 KALENDER_BUILD_DIR="$build" exec dbus-run-session \
        --config-file="$root/tests/notify/session-bus.conf" -- bash "$0" "$@"
fi

scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data" "$scratch/run"
chmod 700 "$scratch/run"
printf 'ShowBoth\r\n1\r\n\r\nVorwarnung: 15\r\n' >"$scratch/data/SETTING.TXT"
# Today's appointment at a time whose alarm is more than SECONDS away would depend on the hour;
# days ahead and behind are never due in the span, and the day's notification lists one.
{
    printf '%s;;18:30;Yoga\r\n' "$(date -d '+3 days' +%d.%m.%Y)"
    printf '%s;;09:00;Zahnarzt\r\n' "$(date -d '-3 days' +%d.%m.%Y)"
    printf '%s;%s;;Steuer\r\n' "$(date -d '+5 days' +%d.%m.%Y)" "$(date -d '-1 days' +%d.%m.%Y)"
    printf '15.mm.mm;;07:15;Monatlich\r\n'
} >"$scratch/data/CALENDAR.TXT"
cp "$root/data/BIRTHDAY.TXT" "$root/data/XTRADATE.TXT" "$scratch/data/"

"$build/tests/fake_notifications" </dev/null >"$scratch/service.log" 2>&1 &
for _ in $(seq 100); do grep -q '^ready$' "$scratch/service.log" && break; sleep 0.05; done

export XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=offscreen
unset KALENDER_WINDOW KALENDER_RESIDENT_COMPANION
"$build/kalender" --erinnern --data-dir "$scratch/data" 2>"$scratch/kalender.err" &
resident=$!
"$build/tools/minimalbus/minimalbus" &
floor=$!
sleep 1

ticks=$(getconf CLK_TCK)
sample() { # pid -> "voluntary involuntary cpu_ticks rss_kb hwm_kb"
    local pid=$1
    local vol inv rss hwm cpu
    vol=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
    inv=$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "/proc/$pid/status")
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
    cpu=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    echo "$vol $inv $cpu $rss $hwm"
}
read -r rv0 ri0 rc0 _ _ < <(sample "$resident")
read -r fv0 fi0 fc0 _ _ < <(sample "$floor")
sleep "$seconds"
read -r rv1 ri1 rc1 rrss rhwm < <(sample "$resident")
read -r fv1 fi1 fc1 frss fhwm < <(sample "$floor")

grep -q '^Notify ' "$scratch/service.log" || echo "note: no day notification was sent" >&2
grep -Eq 'libQt6(Gui|Widgets)' "/proc/$resident/maps" && echo "FAIL: a windows library is mapped" >&2

printf 'idle for %s s (a clock tick is %s ms)\n' "$seconds" "$((1000 / ticks))"
printf '%-24s %12s %14s %10s %10s %10s\n' process voluntary involuntary cpu_ms rss_kb hwm_kb
printf '%-24s %12s %14s %10s %10s %10s\n' "kalender --erinnern" "$((rv1 - rv0))" "$((ri1 - ri0))" \
    "$(((rc1 - rc0) * 1000 / ticks))" "$rrss" "$rhwm"
printf '%-24s %12s %14s %10s %10s %10s\n' "minimalbus" "$((fv1 - fv0))" "$((fi1 - fi0))" \
    "$(((fc1 - fc0) * 1000 / ticks))" "$frss" "$fhwm"
printf 'RSS difference: %s kB (goal: within 10240 kB)\n' "$((rrss - frss))"
