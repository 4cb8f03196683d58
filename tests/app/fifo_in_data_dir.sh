#!/usr/bin/env bash
# A FIFO in place of a base file: the program reads it as missing and never waits for a writer;
# --check names it. Usage: fifo_in_data_dir.sh PROGRAM SCRATCH_DIR
set -u
program=$1
scratch=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

rm -rf "$scratch"
mkdir -p "$scratch/data"
printf 'ShowBoth\r\n1\r\n' >"$scratch/data/SETTING.TXT"
printf '20.12.xx;;1970;Anna\r\n' >"$scratch/data/BIRTHDAY.TXT"
printf '01.01.xx;;0000;F;Neujahr\r\n' >"$scratch/data/XTRADATE.TXT"
mkfifo "$scratch/data/CALENDAR.TXT"

# timeout only guards against a hang; a correct run ends at once.
listing=$(timeout 10 "$program" --data-dir "$scratch/data" --date 20.12.2026 --list 2>&1)
status=$?
[ $status -eq 0 ] || fail "--list ended with status $status: $listing"
case $listing in
*"Heute:  Anna 56ter"*) ;;
*) fail "--list did not read the other files: $listing" ;;
esac

report=$(timeout 10 "$program" --data-dir "$scratch/data" --date 20.12.2026 --check 2>&1)
status=$?
[ $status -eq 1 ] || fail "--check ended with status $status, expected 1: $report"
case $report in
*"CALENDAR.TXT: keine gewöhnliche Datei"*) ;;
*) fail "--check does not name the FIFO: $report" ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "FIFO in the data directory OK"
