#!/usr/bin/env bash
# Runs test_dayturn_faketime on a clock faked by libfaketime from 31.12.2027 23:59:30 local time:
# the offset stands in a file that the test rewrites to make the clock jump, and the steady clock
# stays the real one, as a clock set or a resume leaves it. The program's own `--list`, started by
# the test, runs on the same faked clock.
# Usage: dayturn_faketime.sh TEST_PROGRAM SCRATCH_DIR
set -eu
test_program=$1
scratch=$2
library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1)
if [ -z "$library" ]; then
    echo "libfaketime is missing (Debian package faketime, scripts/install-deps.sh)" >&2
    exit 1
fi
# A sanitized build wants its runtime first among the preloaded libraries.
asan=$(ldd "$test_program" | awk '/libasan/ { print $3 }')
[ -n "$asan" ] && library=$asan:$library
rm -rf "$scratch" && mkdir -p "$scratch"
clock=$scratch/faketime
echo "+$(($(date -d '2027-12-31 23:59:30' +%s) - $(date +%s)))" >"$clock"
export LD_PRELOAD=$library FAKETIME_TIMESTAMP_FILE=$clock FAKETIME_NO_CACHE=1 \
    DONT_FAKE_MONOTONIC=1 HOME=$scratch
exec "$test_program"
