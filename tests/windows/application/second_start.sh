#!/usr/bin/env bash
# A second start of the windows raises the first program's windows and ends with status 0; with
# --date, --time or --zoom it says that they need a new start; with another data directory it
# runs on its own; a program that does not answer is named instead of started twice; the socket
# is 0600 whatever the umask, and lies in a private directory where the runtime directory is
# shared; the terminal's modes run beside it as ever; a socket left by a killed program is taken
# over.
# Usage: second_start.sh PROGRAM DATA_DIR SCRATCH_DIR
set -u
program=$1
data=$2
scratch=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../support/script-checks.sh"
rm -rf "$scratch" && mkdir -p "$scratch/runtime" && chmod 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=offscreen HOME=$scratch
uid=$(id -u)

start_first() { # LOG SOCKET_DIR [OPTIONS...]
    local log=$1 dir=$2
    shift 2
    (umask 000 && exec env KALENDER_REPORT_FIRST_PAINT=1 "$program" --data-dir "$data" \
        --date 20.12.2026 "$@" 2>"$log") &
    first=$!
    for _ in $(seq 600); do
        socket=$(ls -d "$dir"/kalender-"$uid"-*.socket 2>/dev/null | head -1)
        grep -q '^first-paint' "$log" && [ -S "$socket" ] && return 0
        sleep 0.05
    done
    fail "the first start shows no window: $(cat "$log")"
    return 1
}

start_first "$scratch/first.err" "$XDG_RUNTIME_DIR"
# Made 0600 although the program ran under umask 000.
[ "$(stat -c %A "$socket")" = srw------- ] || fail "socket mode $(stat -c %A "$socket")"
# A later start in windows mode ends at once, status 0, and shows nothing itself.
KALENDER_REPORT_FIRST_PAINT=1 timeout 20 "$program" --data-dir "$data" 2>"$scratch/second.err"
status=$?
[ "$status" -eq 0 ] || fail "second start: status $status: $(cat "$scratch/second.err")"
grep -q '^first-paint' "$scratch/second.err" && fail "the second start opened windows itself"
grep -q '^kalender:' "$scratch/second.err" && fail "a plain second start said: $(cat "$scratch/second.err")"
kill -0 "$first" 2>/dev/null || fail "the first program ended"

# Options that shape a new program's windows are named as unused, status 0.
KALENDER_REPORT_FIRST_PAINT=1 timeout 20 "$program" --data-dir "$data" --date 01.01.2027 \
    --zoom 150 2>"$scratch/options.err"
status=$?
[ "$status" -eq 0 ] || fail "a start with --date: status $status"
grep -q '^first-paint' "$scratch/options.err" && fail "the start with --date opened windows"
expected="kalender: Der Kalender läuft schon und wird gezeigt, wie er ist; für --date, --zoom ist ein neuer Start nötig (erst das laufende Programm beenden)."
[ "$(grep -v '^first-paint' "$scratch/options.err")" = "$expected" ] ||
    fail "a start with --date and --zoom said: $(cat "$scratch/options.err")"
timeout 20 "$program" --data-dir "$data" --time 10:00 2>"$scratch/time.err" ||
    fail "a start with --time: status $?"
grep -q 'für --time ist ein neuer Start nötig' "$scratch/time.err" ||
    fail "a start with --time said: $(cat "$scratch/time.err")"

# Another data directory is another program.
cp -r "$data" "$scratch/other-data"
KALENDER_REPORT_FIRST_PAINT=1 "$program" --data-dir "$scratch/other-data" 2>"$scratch/other.err" &
other=$!
for _ in $(seq 600); do grep -q '^first-paint' "$scratch/other.err" && break; sleep 0.05; done
grep -q '^first-paint' "$scratch/other.err" ||
    fail "a start with another data directory shows no window: $(cat "$scratch/other.err")"
kill "$other" 2>/dev/null
wait "$other" 2>/dev/null

# A program that does not answer (stopped): the later start says so and opens nothing.
kill -STOP "$first"
KALENDER_REPORT_FIRST_PAINT=1 timeout 30 "$program" --data-dir "$data" 2>"$scratch/stopped.err"
status=$?
kill -CONT "$first"
[ "$status" -eq 1 ] || fail "a start beside a stopped program: status $status"
grep -q '^first-paint' "$scratch/stopped.err" && fail "a start beside a stopped program opened windows"
grep -q "^kalender: Der laufende Kalender (.*) hat nicht binnen 5 Sekunden geantwortet; es wird kein zweiter gestartet.$" \
    "$scratch/stopped.err" || fail "a start beside a stopped program said: $(cat "$scratch/stopped.err")"

# The terminal's modes are not handed over.
"$program" --data-dir "$data" --date 09.08.1999 --list >"$scratch/list.txt" ||
    fail "--list beside a running program failed"
[ -s "$scratch/list.txt" ] || fail "--list beside a running program printed nothing"

# Killed, the first program leaves its socket behind; the next start takes its place.
kill -9 "$first"
wait "$first" 2>/dev/null
[ -S "$socket" ] || fail "no socket left behind to test with"
start_first "$scratch/third.err" "$XDG_RUNTIME_DIR" && {
    timeout 20 "$program" --data-dir "$data" 2>"$scratch/fourth.err" ||
        fail "a start after the take-over: $(cat "$scratch/fourth.err")"
    kill -0 "$first" 2>/dev/null || fail "the program that took over ended"
    kill "$first"
    wait "$first" 2>/dev/null
}

# A runtime directory that others may write to is not used: the socket goes into a private
# directory of the program's own under $TMPDIR, and a second start finds it there.
mkdir -p "$scratch/shared" "$scratch/tmp" && chmod 1777 "$scratch/shared"
export XDG_RUNTIME_DIR=$scratch/shared TMPDIR=$scratch/tmp
start_first "$scratch/shared.err" "$TMPDIR/kalender-$uid" && {
    [ "$(stat -c %a "$TMPDIR/kalender-$uid")" = 700 ] ||
        fail "private directory mode $(stat -c %a "$TMPDIR/kalender-$uid")"
    ls "$scratch/shared" | grep -q kalender && fail "something of the program in the shared directory"
    timeout 20 "$program" --data-dir "$data" 2>"$scratch/shared-second.err" ||
        fail "a second start beside the private socket: $(cat "$scratch/shared-second.err")"
    kill -0 "$first" 2>/dev/null || fail "the program with the private socket ended"
    kill "$first"
    wait "$first" 2>/dev/null
}

# Another user holds the private directory's place (only root can stage that): the start says so
# and opens its windows all the same, without a socket.
if [ "$uid" -eq 0 ]; then
    mkdir -p "$scratch/squatted/kalender-$uid"
    chown 65534:65534 "$scratch/squatted/kalender-$uid" && chmod 700 "$scratch/squatted/kalender-$uid"
    TMPDIR=$scratch/squatted KALENDER_REPORT_FIRST_PAINT=1 "$program" --data-dir "$data" \
        2>"$scratch/squatted.err" &
    squatted=$!
    for _ in $(seq 600); do grep -q '^first-paint' "$scratch/squatted.err" && break; sleep 0.05; done
    grep -q '^first-paint' "$scratch/squatted.err" ||
        fail "no window beside a squatted private directory: $(cat "$scratch/squatted.err")"
    grep -q "^kalender: Kein Verzeichnis, das nur dem Benutzer gehört, .* ist kein Verzeichnis des Benutzers. Der Kalender läuft ohne ihn" \
        "$scratch/squatted.err" || fail "beside a squatted directory it said: $(cat "$scratch/squatted.err")"
    kill "$squatted" 2>/dev/null
    wait "$squatted" 2>/dev/null
fi

[ "$failures" -eq 0 ] || exit 1
echo "second start: handed over, status 0"
