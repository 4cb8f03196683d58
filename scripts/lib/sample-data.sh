#!/usr/bin/env bash
# Prints a data directory in the build tree that holds a copy of the sample files, copying those
# that are missing there; a copy already there is kept, edits included. Trying the editor ("B")
# on it leaves the repository's data/ as it is.
#
#   scripts/lib/sample-data.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
target=$1/sample-data
mkdir -p "$target"
for file in SETTING.TXT CALENDAR.TXT BIRTHDAY.TXT XTRADATE.TXT INFO.TXT; do
    [ -e "$target/$file" ] || cp "$root/data/$file" "$target/$file"
done
(cd "$target" && pwd)
