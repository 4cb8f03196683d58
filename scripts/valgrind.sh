#!/usr/bin/env bash
# Runs the program of a build directory under valgrind on the sample data: the reminder lists
# (--list) and the month grid (--month). Exits non-zero on any memory error or definite leak.
#
#   scripts/valgrind.sh build-hardening
#
# Use a build without sanitizers (valgrind and AddressSanitizer do not mix).
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: scripts/valgrind.sh <build-dir>}
program="$build/kalender"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }

export QT_QPA_PLATFORM=offscreen TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8
failed=0
for mode in "--list" "--month 12.2026"; do
    # shellcheck disable=SC2086
    if valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
        --show-leak-kinds=definite --suppressions="$root/sanitizer/valgrind.supp" --quiet \
        "$program" --data-dir "$root/data" --date 20.12.2026 --time 10:00 $mode >/dev/null; then
        echo "valgrind $mode: clean"
    else
        echo "valgrind $mode: ERRORS (exit $?)"
        failed=1
    fi
done
exit $failed
