#!/usr/bin/env bash
# Every mode that writes to standard output reports a failed write: on a full device, on a
# closed standard output and on a pipe whose reader has gone each ends with status 1 and names
# the failure on standard error; the same run to a pipe succeeds. Text outputs carry no control characters of the base files.
# Usage: standard_output.sh PROGRAM SAMPLE_DIR SCRATCH_DIR
set -u
program=$1
sample=$2
scratch=$3
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../support/script-checks.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
cp "$sample"/*.TXT "$scratch/"
run() { timeout 30 "$program" --data-dir "$scratch" --date 20.12.2026 "$@"; }

# mode (arguments) | status when everything is written
cases=(
    "--list|0"
    "--list --today-only|0"
    "--month 12.2026|0"
    "--print termine|0"
    "--print geburtstage|0"
    "--print astro|0"
    "--check|0"
    "--where|0"
    "--help|0"
    "--version|0"
    "--ics|0"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r arguments expected <<<"$entry"
    # shellcheck disable=SC2086
    run $arguments >/dev/null 2>&1
    status=$?
    [ $status -eq "$expected" ] || fail "$arguments to /dev/null: status $status, expected $expected"
    if [ -w /dev/full ]; then
        # shellcheck disable=SC2086
        message=$(run $arguments 2>&1 >/dev/full)
        status=$?
        [ $status -eq 1 ] || fail "$arguments to /dev/full: status $status, expected 1"
        case $message in
        *"Die Standardausgabe kann nicht geschrieben werden: kein Platz mehr"*) ;;
        *) fail "$arguments to /dev/full names no error: $message" ;;
        esac
    fi
    # A reader that has gone (`kalender --ics | head -c1`): no death by SIGPIPE, the pipe named.
    # shellcheck disable=SC2086
    result=$(timeout 30 /usr/bin/python3 "$here/closed_pipe.py" "$program" --data-dir "$scratch" \
        --date 20.12.2026 $arguments)
    status=${result%%$'\n'*}
    [ "$status" = 1 ] || fail "$arguments to a closed pipe: status $status, expected 1"
    case $result in
    *"Die Standardausgabe kann nicht geschrieben werden: der Empfänger hat die Leitung geschlossen"*) ;;
    *) fail "$arguments to a closed pipe names no error: $result" ;;
    esac
    # shellcheck disable=SC2086
    message=$(run $arguments 2>&1 >&-)
    status=$?
    [ $status -eq 1 ] || fail "$arguments with standard output closed: status $status, expected 1"
    case $message in
    *"Die Standardausgabe kann nicht geschrieben werden: die Standardausgabe ist geschlossen"*) ;;
    *) fail "$arguments with standard output closed names no error: $message" ;;
    esac
done

# Past the file size limit (`ulimit -f`, SIGXFSZ at its default as a shell leaves it): the
# limit named, status 1, not the end by the signal.
for arguments in "--ics" "--print astro"; do
    # shellcheck disable=SC2086
    message=$(trap - XFSZ; ulimit -f 1; run $arguments 2>&1 >"$scratch/limited.out")
    status=$?
    [ $status -eq 1 ] || fail "$arguments past the file size limit: status $status, expected 1"
    case $message in
    *"Die Standardausgabe kann nicht geschrieben werden: die Datei wird zu groß"*) ;;
    *) fail "$arguments past the file size limit names no error: $message" ;;
    esac
done
rm -f "$scratch/limited.out"

# A closed standard output is never taken by a file the program opens: nothing lands in the
# data directory's files.
before=$(cat "$scratch"/*.TXT | md5sum)
run --list >&- 2>/dev/null
[ "$(cat "$scratch"/*.TXT | md5sum)" = "$before" ] || fail "--list with standard output closed wrote into a file"

# Control characters of the base files (an escape sequence, a bell, a C1 control) reach no
# output; a tab stays.
printf '20.12.2026;;10:00;Esc\033[31mRot\007\302\233x\tTab\r\n' >"$scratch/CALENDAR.TXT"
for arguments in "--list" "--print termine" "--month 12.2026"; do
    # shellcheck disable=SC2086
    output=$(run --time 08:00 $arguments 2>&1)
    if printf '%s' "$output" | LC_ALL=C grep -q $'[\001-\010\013-\037\177]\|\302[\200-\237]'; then
        fail "$arguments writes control characters: $(printf '%s' "$output" | od -c | head -5)"
    fi
done
output=$(run --time 08:00 --list 2>&1)
case $output in
*$'Esc\uFFFD[31mRot\uFFFD\uFFFDx\tTab'*) ;;
*) fail "--list does not show the replaced characters and the tab: $output" ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "standard output OK"
