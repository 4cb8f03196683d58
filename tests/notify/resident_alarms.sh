#!/usr/bin/env bash
# The alarms before timed appointments, on a session bus of the test's own against the stand-alone
# test service, the clock driven by libfaketime from a start moment at five or ten times its pace
# (its sleeps and waits scaled alike): "18:30 Yoga" with "Vorwarnung: 15" is announced once at
# 18:15 (± 30 s) by the resident process alone, by the windows alone (through their companion)
# and with both running; an appointment without a time is never announced; one written into
# CALENDAR.TXT at 18:20 for 18:40 is announced at 18:25, one removed then is not; an alarm is
# withdrawn when the reminder window shows and an hour after its time; midnight brings the new
# day's notification. The resident process maps no windows library.
# Usage: resident_alarms.sh PROGRAM FAKE_SERVICE SCRATCH_DIR
set -u
program=$1
service=$2
scratch=$3

if [ -z "${KALENDER_INSIDE_SESSION:-}" ]; then
    KALENDER_INSIDE_SESSION=1 exec dbus-run-session \
        --config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" -- bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

faketime_library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1)
if [ -z "$faketime_library" ]; then
    echo "libfaketime is missing (Debian: faketime)"
    exit 1
fi
# libfaketime and AddressSanitizer's runtime hang each other at start-up (the program never
# gets to main), so a sanitized build leaves this test to the normal build; the alarm
# computation's own tests run under the sanitizers.
if ldd "$program" | grep -q libasan; then
    echo "skipped: libfaketime cannot be preloaded into a sanitized program"
    exit 77
fi
rm -rf "$scratch" && mkdir -p "$scratch"

export TZ=UTC QT_QPA_PLATFORM=offscreen
unset KALENDER_WINDOW KALENDER_RESIDENT_COMPANION

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the test service; its log is $case_dir/service.log.
start_service() {
    mkfifo "$case_dir/commands"
    exec 3<>"$case_dir/commands"
    "$service" <&3 >"$case_dir/service.log" 2>&1 &
    service_pid=$!
    for _ in $(seq 100); do grep -q '^ready$' "$case_dir/service.log" && break; sleep 0.05; done
}
stop_service() {
    echo quit >&3
    wait "$service_pid"
    exec 3>&-
}

# A data directory with the settings and the appointments given.
make_data() {
    mkdir -p "$case_dir/data" "$case_dir/run"
    chmod 700 "$case_dir/run"
    printf '%s\r\n1\r\n\r\nVorwarnung: %s\r\n' "${display:-ShowBoth}" "${lead:-15}" \
        >"$case_dir/data/SETTING.TXT"
    printf '%s\r\n' "$@" >"$case_dir/data/CALENDAR.TXT"
    : >"$case_dir/data/BIRTHDAY.TXT"
    : >"$case_dir/data/XTRADATE.TXT"
}

# Runs the program from the fake moment $1 at the pace $2 in the background; its pid in
# $started_pid, the real start in $started_ms.
start_program() {
    local moment=$1 pace=$2 name=$3
    shift 3
    started_ms=$(now_ms)
    XDG_RUNTIME_DIR="$case_dir/run" LD_PRELOAD="$faketime_library" \
        FAKETIME="@$moment x$pace" "$program" --data-dir "$case_dir/data" "$@" \
        2>"$case_dir/$name.err" &
    started_pid=$!
}

# Waits (real seconds, at most $2) until the service log holds a Notify of the summary $1; sets
# $seen_ms to the real moment it was seen.
wait_for_notify() {
    local summary=$1 limit=$2
    for _ in $(seq $((limit * 20))); do
        if grep -q "^Notify .* summary=$summary body" "$case_dir/service.log"; then
            seen_ms=$(now_ms)
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# The fake moment a real moment stands for, in seconds after the fake start.
fake_seconds() {
    local real_ms=$1 pace=$2
    echo $(((real_ms - started_ms) * pace / 1000))
}

count_notify() {
    grep -c "^Notify .* summary=$1 body" "$case_dir/service.log"
}

# The lock of a resident process in the case's runtime directory is free again.
resident_gone() {
    local lock
    for _ in $(seq 100); do
        lock=$(ls "$case_dir/run"/kalender-*-erinnern-*.lock 2>/dev/null | head -1)
        [ -z "$lock" ] && return 0
        flock -n "$lock" true && return 0
        sleep 0.05
    done
    return 1
}

# One case of the 18:30 appointment: who runs is given by $1 (resident, windows or both).
yoga_case() {
    local who=$1
    case_dir="$scratch/$who"
    mkdir -p "$case_dir"
    make_data "10.01.2027;;18:30;Yoga" "10.01.2027;;;M$(printf '\xfc')ll" "10.01.2027;;xx:yy;Ohne"
    start_service
    local pids=()
    if [ "$who" != windows ]; then
        start_program "2027-01-10 18:14:30" 5 resident --erinnern
        pids+=("$started_pid")
        resident_pid=$started_pid
        resident_start=$started_ms
    fi
    if [ "$who" != resident ]; then
        start_program "2027-01-10 18:14:30" 5 windows
        pids+=("$started_pid")
    fi
    [ -n "${resident_start:-}" ] && started_ms=$resident_start
    if wait_for_notify "18:30 Yoga" 20; then
        local at
        at=$(fake_seconds "$seen_ms" 5)
        # 18:15:00 is 30 s after the start; ± 30 s.
        [ "$at" -ge 0 ] && [ "$at" -le 60 ] || fail "$who: 18:30 Yoga announced ${at}s after 18:14:30"
    else
        fail "$who: no alarm for 18:30 Yoga: $(cat "$case_dir"/service.log "$case_dir"/*.err)"
    fi
    # A minute more: nothing more.
    sleep 12
    [ "$(count_notify "18:30 Yoga")" -eq 1 ] ||
        fail "$who: 18:30 Yoga announced $(count_notify "18:30 Yoga") times: $(cat "$case_dir/service.log")"
    grep -q "summary=[0-9:]* M" "$case_dir/service.log" && fail "$who: an alarm without a time"
    grep -q "summary=.*Ohne body" "$case_dir/service.log" && fail "$who: an alarm for no time of day"
    grep -q 'actions=\[default,Zum Kalender\] hints={desktop-entry=kalender,urgency=byte 2}' \
        "$case_dir/service.log" || fail "$who: the alarm lacks its action or hints: $(cat "$case_dir/service.log")"
    if [ -n "${resident_pid:-}" ]; then
        grep -Eq 'libQt6(Gui|Widgets|PrintSupport|XcbQpa|OpenGL)\.so|kalender_windows' \
            "/proc/$resident_pid/maps" && fail "$who: the resident process maps a windows library"
    fi
    # Only the resident process sends the day's notification; the windows' companion leaves it.
    local day
    day=$(grep -c '^Notify .* summary=Gemeldete Termine' "$case_dir/service.log")
    if [ "$who" = windows ]; then
        [ "$day" -eq 0 ] || fail "windows: the companion sent the day's notification"
    else
        [ "$day" -eq 1 ] || fail "$who: $day day notifications"
    fi
    if [ "$who" = both ]; then
        # The reminder window shown on request: the resident process withdraws the alarm.
        local alarm_id
        alarm_id=$(sed -n 's/^Notify id=\([0-9]*\) .*summary=18:30 Yoga.*/\1/p' "$case_dir/service.log")
        XDG_RUNTIME_DIR="$case_dir/run" KALENDER_WINDOW=ShowMessage "$program" \
            --data-dir "$case_dir/data" 2>"$case_dir/request.err"
        for _ in $(seq 100); do
            grep -q "^CloseNotification id=$alarm_id\$" "$case_dir/service.log" && break
            sleep 0.05
        done
        grep -q "^CloseNotification id=$alarm_id\$" "$case_dir/service.log" ||
            fail "both: the alarm stayed when the reminder window was shown: $(cat "$case_dir/service.log" "$case_dir"/*.err)"
    fi
    kill "${pids[@]}" 2>/dev/null
    wait "${pids[@]}" 2>/dev/null
    resident_gone || fail "$who: a resident process outlived the programs that started it"
    stop_service
    unset resident_pid resident_start
}

yoga_case resident
yoga_case windows
display=ShowCalendar yoga_case both

# The windows first, then the resident process of the session: it waits while their companion
# sends, takes over when the windows end, and the alarm comes once, from it.
case_dir="$scratch/takeover"
mkdir -p "$case_dir"
make_data "10.01.2027;;18:30;Yoga"
start_service
start_program "2027-01-10 18:14:00" 5 windows
windows_pid=$started_pid
sleep 1
start_program "2027-01-10 18:14:05" 5 resident --erinnern
resident_pid=$started_pid
sleep 1
kill -0 "$resident_pid" 2>/dev/null || fail "takeover: the resident process did not wait: $(cat "$case_dir/resident.err")"
kill "$windows_pid"
wait "$windows_pid" 2>/dev/null
if wait_for_notify "18:30 Yoga" 20; then
    at=$(fake_seconds "$seen_ms" 5)
    # 18:15:00 is 55 s after the resident's start; ± 30 s.
    [ "$at" -ge 25 ] && [ "$at" -le 85 ] || fail "takeover: 18:30 Yoga announced ${at}s after 18:14:05"
else
    fail "takeover: no alarm after the windows ended: $(cat "$case_dir"/service.log "$case_dir"/*.err)"
fi
sleep 4
[ "$(count_notify "18:30 Yoga")" -eq 1 ] || fail "takeover: $(count_notify "18:30 Yoga") alarms"
grep -q '^Notify .* summary=Gemeldete Termine' "$case_dir/service.log" &&
    fail "takeover: a day notification although the windows had shown the day"
kill "$resident_pid"
wait "$resident_pid"
resident_gone || fail "takeover: the lock stayed taken"
stop_service

# Written at 18:20 for 18:40, at ten times the pace: announced at 18:25; the one at 18:45 removed
# then: never.
case_dir="$scratch/written"
mkdir -p "$case_dir"
make_data "10.01.2027;;18:45;Entf$(printf '\xe4')llt"
start_service
start_program "2027-01-10 18:19:50" 10 resident --erinnern
resident_pid=$started_pid
sleep 1 # 18:20
printf '10.01.2027;;18:40;Sport\r\n' >"$case_dir/data/CALENDAR.TXT.new"
mv "$case_dir/data/CALENDAR.TXT.new" "$case_dir/data/CALENDAR.TXT"
if wait_for_notify "18:40 Sport" 45; then
    at=$(fake_seconds "$seen_ms" 10)
    # 18:25:00 is 310 s after the start; ± 30 s.
    [ "$at" -ge 280 ] && [ "$at" -le 340 ] || fail "written: 18:40 Sport announced ${at}s after 18:19:50"
else
    fail "written: no alarm for 18:40 Sport: $(cat "$case_dir"/service.log "$case_dir"/*.err)"
fi
sleep 7 # past 18:30, the removed one's moment
grep -q "summary=18:45" "$case_dir/service.log" && fail "written: the removed appointment was announced"
kill "$resident_pid"
wait "$resident_pid"
status=$?
[ "$status" -eq 143 ] || fail "written: status $status after SIGTERM"
grep -q "^CloseNotification id=$(sed -n 's/^Notify id=\([0-9]*\) .*summary=18:40.*/\1/p' "$case_dir/service.log")\$" \
    "$case_dir/service.log" || fail "written: the alarm was not withdrawn at the end: $(cat "$case_dir/service.log")"
stop_service

# The new day's notification at midnight, with the new day's heading.
case_dir="$scratch/midnight"
mkdir -p "$case_dir"
make_data "11.01.2027;10.01.2027;;Papierm$(printf '\xfc')ll"
start_service
start_program "2027-01-10 23:59:50" 10 resident --erinnern
resident_pid=$started_pid
wait_for_notify "Gemeldete Termine f.r Montag, den 11.01.2027" 10 ||
    fail "midnight: no notification of the new day: $(cat "$case_dir"/service.log "$case_dir"/*.err)"
grep -q "^Notify .*summary=Gemeldete Termine f.r Sonntag, den 10.01.2027 body=Mo,11.01.2027," \
    "$case_dir/service.log" || fail "midnight: no notification at the start: $(cat "$case_dir/service.log")"
kill "$resident_pid"
wait "$resident_pid"
stop_service

# At the time itself ("Vorwarnung: 0"), at a hundred times the pace: sent at 18:30, withdrawn an
# hour later (± 2 minutes).
case_dir="$scratch/hour"
mkdir -p "$case_dir"
lead=0 make_data "10.01.2027;;18:30;Yoga"
start_service
start_program "2027-01-10 18:29:30" 100 resident --erinnern
resident_pid=$started_pid
if wait_for_notify "18:30 Yoga" 10; then
    at=$(fake_seconds "$seen_ms" 100)
    [ "$at" -ge 0 ] && [ "$at" -le 90 ] || fail "hour: 18:30 Yoga announced ${at}s after 18:29:30"
    alarm_id=$(sed -n 's/^Notify id=\([0-9]*\) .*summary=18:30 Yoga.*/\1/p' "$case_dir/service.log")
    for _ in $(seq 1000); do
        grep -q "^CloseNotification id=$alarm_id\$" "$case_dir/service.log" && break
        sleep 0.05
    done
    at=$(fake_seconds "$(now_ms)" 100)
    # 19:30 is 3630 s after the start.
    [ "$at" -ge 3510 ] && [ "$at" -le 3750 ] ||
        fail "hour: the alarm withdrawn ${at}s after 18:29:30: $(cat "$case_dir/service.log")"
else
    fail "hour: no alarm at 18:30: $(cat "$case_dir"/service.log "$case_dir"/*.err)"
fi
kill "$resident_pid"
wait "$resident_pid"
stop_service

[ "$failures" -eq 0 ] || exit 1
echo "alarms before appointments OK"
