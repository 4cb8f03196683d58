#!/usr/bin/env bash
# scripts/run.sh starts the program on a copy of the samples in the build tree: the copy is made
# when missing, kept when edited, and the repository's data/ is never the directory used.
# Usage: check_sample_copy.sh SOURCE_DIR SCRATCH_BUILD_DIR
set -u
source_dir=$1
scratch=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"
rm -rf "$scratch"
mkdir -p "$scratch"

grep -q 'scripts/lib/sample-data.sh build' "$source_dir/scripts/run.sh" ||
    fail "scripts/run.sh does not start on the copy made by scripts/lib/sample-data.sh"
grep -q -- '--data-dir "\$PWD/data"' "$source_dir/scripts/run.sh" &&
    fail "scripts/run.sh still starts on data/"

data=$(bash "$source_dir/scripts/lib/sample-data.sh" "$scratch") || fail "sample-data.sh failed"
[ "$data" = "$(cd "$scratch" && pwd)/sample-data" ] || fail "the copy is not in the build tree: $data"
for file in SETTING.TXT CALENDAR.TXT BIRTHDAY.TXT XTRADATE.TXT INFO.TXT; do
    cmp -s "$source_dir/data/$file" "$data/$file" || fail "$file was not copied"
done
printf 'edited\r\n' >"$data/CALENDAR.TXT"
rm "$data/INFO.TXT"
bash "$source_dir/scripts/lib/sample-data.sh" "$scratch" >/dev/null
[ "$(cat "$data/CALENDAR.TXT")" = $'edited\r' ] || fail "a second run overwrote an edited copy"
cmp -s "$source_dir/data/INFO.TXT" "$data/INFO.TXT" || fail "a missing copy was not made again"

[ "$failures" -eq 0 ] || exit 1
echo "sample copy OK"
