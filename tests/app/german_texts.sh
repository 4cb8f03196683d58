#!/usr/bin/env bash
# Qt's own texts of the program are German whatever the system's language: --help and the
# option errors (status 2), under an English and under the C locale.
# Usage: german_texts.sh PROGRAM
set -u
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

for locale in C.UTF-8 en_US.UTF-8; do
    export LANG=$locale LC_ALL=$locale LANGUAGE=en
    help=$("$program" --help 2>&1) || fail "$locale: --help failed"
    case $help in
    "Aufruf: "*"[Optionen]"*) ;;
    *) fail "$locale: --help begins: $(echo "$help" | head -n 1)" ;;
    esac
    echo "$help" | grep -qx 'Optionen:' || fail "$locale: --help has no line 'Optionen:'"
    echo "$help" | grep -Eq 'Usage|Options:' && fail "$locale: --help has English: $help"

    while IFS='|' read -r arguments expected; do
        # shellcheck disable=SC2086
        message=$("$program" $arguments 2>&1 >/dev/null)
        status=$?
        [ "$status" -eq 2 ] || fail "$locale: $arguments: status $status, expected 2"
        # The second line sends the user to the help.
        [ "$message" = "$expected"$'\n'"„kalender --help“ nennt alle Optionen." ] ||
            fail "$locale: $arguments: printed: $message"
    done <<'CASES'
--bogus|kalender: Unbekannte Option „bogus“.
--list --date|kalender: Nach „--date“ fehlt der Wert.
--version=4|kalender: Wert unerwartet nach „--version“.
CASES
done

[ "$failures" -eq 0 ] || exit 1
echo "Qt's texts are German"
