#!/usr/bin/env bash
# A data directory named on the command line or in KALENDER_DATA_DIR is taken as written: with a
# trailing blank, --where names it and the files are read from it, not from the name without
# the blank. Usage: named_data_dir.sh PROGRAM SCRATCH_DIR
set -u
program=$1
scratch=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

rm -rf "$scratch"
for name in "d " "d" " d"; do
    mkdir -p "$scratch/$name"
    printf 'ShowBoth\r\n1\r\n' >"$scratch/$name/SETTING.TXT"
    printf '20.12.2026;;23:00;Termin aus [%s]\r\n' "$name" >"$scratch/$name/CALENDAR.TXT"
done

for name in "d " " d"; do
    for how in option environment; do
        if [ $how = option ]; then
            where=$(timeout 10 "$program" --data-dir "$scratch/$name" --where 2>&1)
            listing=$(timeout 10 "$program" --data-dir "$scratch/$name" --date 20.12.2026 --time 10:00 --list 2>&1)
        else
            where=$(KALENDER_DATA_DIR="$scratch/$name" timeout 10 "$program" --where 2>&1)
            listing=$(KALENDER_DATA_DIR="$scratch/$name" timeout 10 "$program" --date 20.12.2026 --time 10:00 \
                --list 2>&1)
        fi
        [ "$(printf '%s\n' "$where" | head -1)" = "$scratch/$name" ] ||
            fail "[$name] by $how: --where names another directory: $where"
        case $listing in
        *"Termin aus [$name]"*) ;;
        *) fail "[$name] by $how: --list read another directory: $listing" ;;
        esac
    done
done

[ "$failures" -eq 0 ] || exit 1
echo "named data directory OK"
