# Sourced by the speed scripts: builds the Release tree and writes full tables (2048
# appointments, 1024 birthdays, 512 special days) into a fresh folder that is removed on exit.
# Expects $root; sets $build, $program and $data. Extra arguments name further targets to build.
# KALENDER_BUILD_DIR picks the build (default build-bench), KALENDER_NO_BUILD=1 skips building.

prepare_full_tables() {
    build="${KALENDER_BUILD_DIR:-$root/build-bench}"
    if [[ -z "${KALENDER_NO_BUILD:-}" ]]; then
        [[ -f "$build/build.ninja" ]] ||
            cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
        ninja -C "$build" kalender kalender_bench "$@" >/dev/null
    fi
    program="$build/kalender"
    data="$(mktemp -d)"
    trap 'rm -rf "$data"' EXIT
    "$build/bench/kalender_bench" --write-tables "$data"
}
