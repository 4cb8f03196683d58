#!/usr/bin/env bash
# Builds the core benchmarks in Release (build-bench) and runs them on full tables.
# Arguments are passed to the benchmark, e.g. --benchmark_filter=BuildMonthGrid.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" kalender_bench >/dev/null
exec "$build/bench/kalender_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
