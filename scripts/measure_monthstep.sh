#!/usr/bin/env bash
# A month step of the Calendar window, from the key to the last repaint, against the grid build
# it rests on, on full tables (2048 appointments, 1024 birthdays, 512 special days). The window
# runs on a private Xvfb (the X11 platform, whose clipboard claims go to the X server), or with
# KALENDER_PLATFORM=offscreen without one. See bench/bench_monthstep.cpp for what is timed.
#
#   scripts/measure_monthstep.sh [benchmark options]
#
# KALENDER_BUILD_DIR picks the build (default build-bench, Release), KALENDER_NO_BUILD=1 skips
# building.
#
# Goal: MonthStep (and MonthStepAlone) <= 2 x GridBuild.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# shellcheck source=lib/full-tables.sh
source "$root/scripts/lib/full-tables.sh"
prepare_full_tables kalender_bench_window

if [[ "${KALENDER_PLATFORM:-xcb}" == offscreen ]]; then
    export QT_QPA_PLATFORM=offscreen
else
    # shellcheck source=lib/measure-common.sh
    source "$root/scripts/lib/measure-common.sh"
    start_private_xvfb "$data/xvfb.log"
    trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$data"' EXIT
fi
export TZ=UTC LC_ALL=C.UTF-8

"$build/bench/kalender_bench_window" --data "$data" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
