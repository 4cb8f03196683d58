#!/usr/bin/env bash
# kalender --notify on a session bus of dbus-run-session, against the stand-alone test service:
# the Notify call reaches it, the closing of another notification is ignored, the closing of its
# own ends the program with status 0.
# Usage: session_bus.sh PROGRAM FAKE_SERVICE DATA_DIR SCRATCH_DIR
set -u
program=$1
service=$2
data=$3
scratch=$4
rm -rf "$scratch" && mkdir -p "$scratch"

if [ -z "${KALENDER_INSIDE_SESSION:-}" ]; then
    # A bus of the test's own configuration: no service of the machine starts on it.
    KALENDER_INSIDE_SESSION=1 exec dbus-run-session \
        --config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" -- bash "$0" "$@"
fi

source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

mkfifo "$scratch/commands"
exec 3<>"$scratch/commands"
"$service" <&3 >"$scratch/service.log" 2>&1 &
service_pid=$!
for _ in $(seq 100); do grep -q '^ready$' "$scratch/service.log" && break; sleep 0.05; done

QT_QPA_PLATFORM=offscreen "$program" --notify --data-dir "$data" --date 20.12.2026 --time 10:00 \
    2>"$scratch/kalender.err" &
kalender_pid=$!
for _ in $(seq 200); do grep -q '^Notify ' "$scratch/service.log" && break; sleep 0.05; done
id=$(sed -n 's/^Notify id=\([0-9]*\) .*/\1/p' "$scratch/service.log" | head -1)
if [ -z "$id" ]; then
    fail "no Notify call: $(cat "$scratch/service.log" "$scratch/kalender.err")"
else
    grep -q '^Notify .* app_name=Kalender replaces_id=0 app_icon=kalender summary=Gemeldete Termine für Sonntag, den 20.12.2026 body=.* actions=\[default,Anzeigen\] hints={desktop-entry=kalender,urgency=byte [12]} expire_timeout=-1$' \
        "$scratch/service.log" || fail "unexpected Notify call: $(cat "$scratch/service.log")"
    echo "close $((id + 1))" >&3
    sleep 0.5
    kill -0 "$kalender_pid" 2>/dev/null || fail "the closing of another notification ended it"
    echo "close $id" >&3
fi
for _ in $(seq 200); do kill -0 "$kalender_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$kalender_pid" 2>/dev/null; then
    fail "still running after its notification was closed"
    kill "$kalender_pid"
fi
wait "$kalender_pid"
status=$?
[ "$status" -eq 0 ] || fail "status $status: $(cat "$scratch/kalender.err")"
echo quit >&3
wait "$service_pid"

[ "$failures" -eq 0 ] || exit 1
echo "notification on the session bus OK"
