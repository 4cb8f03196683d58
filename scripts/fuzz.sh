#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ in build-fuzz and runs each of them for the given
# number of seconds (default 60). Exits non-zero when any target finds a crash, a leak or a hang.
#
#   scripts/fuzz.sh [seconds]             # all targets at the same time, one process each
#   FUZZ_PARALLEL=0 scripts/fuzz.sh 600   # one target after the other
#   FUZZ_TARGETS="fuzz_baseline fuzz_readers" scripts/fuzz.sh 30
#
# Each target keeps its growing corpus in build-fuzz/corpus/<target> (seeded from
# fuzz/corpus/<target>), its findings in build-fuzz/artifacts/<target>/ and its log in
# build-fuzz/logs/<target>.log.
set -u

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
targets=${FUZZ_TARGETS:-"fuzz_baseline fuzz_readers fuzz_datetext fuzz_reminders fuzz_monthgrid fuzz_check"}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALENDER_BUILD_FUZZERS=ON -DKALENDER_SANITIZE=ON \
    -DKALENDER_BUILD_TESTS=OFF -DKALENDER_BUILD_BENCHMARKS=OFF >/dev/null || exit 2
# shellcheck disable=SC2086
ninja -C "$build" $targets || exit 2

run_one() {
    local target=$1
    local corpus="$build/corpus/$target" artifacts="$build/artifacts/$target/"
    mkdir -p "$corpus" "$artifacts" "$build/logs"
    cp -n "$root/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null
    # A data-directory tmp of its own keeps the month-grid target's files apart.
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=16384 -dict="$root/fuzz/kalender.dict" -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" \
        >"$build/logs/$target.log" 2>&1
    local status=$?
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$')
    if [ $status -eq 0 ]; then
        echo "$target: ok, ${runs:-?} executions"
    else
        echo "$target: FINDING (exit $status), see $build/logs/$target.log and $artifacts"
    fi
    return $status
}

failed=0
if [ "${FUZZ_PARALLEL:-1}" = 1 ]; then
    pids=()
    for target in $targets; do
        run_one "$target" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
else
    for target in $targets; do
        run_one "$target" || failed=1
    done
fi
exit $failed
