#!/usr/bin/env bash
# Each module the program loads exports one function, its entry of app/modules.h, and nothing of
# the static libraries inside it.
# Usage: module_entries.sh MODULE_DIR
set -u
dir=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"
header="$(dirname "${BASH_SOURCE[0]}")/../../app/modules.h"
for module in windows notifier ics astronomy; do
    file="$dir/kalender_$module.so"
    [ -f "$file" ] || { fail "$file is missing"; continue; }
    functions=$(nm -D --defined-only "$file" | awk '$2 == "T" || $2 == "W" || $2 == "i" { print $3 }')
    [ "$functions" = "kalender_${module}_main" ] ||
        fail "kalender_$module exports: $(echo $functions | tr '\n' ' ')"
    grep -q "\"kalender_${module}_main\"" "$header" || fail "modules.h names no kalender_${module}_main"
done
[ "$failures" -eq 0 ] || exit 1
