#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan and
# runs the whole test suite there, window tests included. Exits non-zero on any build error,
# test failure, sanitizer report or leak.
#
#   scripts/sanitize.sh            # g++ (CXX=clang++ scripts/sanitize.sh for clang)
#   scripts/sanitize.sh -R reader  # further arguments go to ctest
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-asan"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${CXX:-g++}" -DKALENDER_SANITIZE=ON -DKALENDER_BUILD_TESTS=ON \
    -DKALENDER_BUILD_BENCHMARKS=OFF -DKALENDER_BUILD_FUZZERS=OFF >/dev/null || exit 2
# Keep going past a broken target, so the tests that build still run; the failure still counts.
ninja -C "$build" -k 0
build_status=$?

# The suppressions cover only leaks inside the toolkit's and fontconfig's own start-up code, and
# one lawful strndup() of the X keyboard library that strict_string_checks takes for a fault.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:strict_string_checks=1:suppressions=$root/sanitizer/asan.supp"
export LSAN_OPTIONS="suppressions=$root/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen

# Side by side like the normal build's tests (SANITIZE_JOBS=1 runs them one at a time); a test
# that must run alone says so itself (RUN_SERIAL).
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "${SANITIZE_JOBS:-6}" "$@"
test_status=$?
[ $build_status -eq 0 ] || echo "sanitize.sh: the build failed" >&2
[ $build_status -eq 0 ] && [ $test_status -eq 0 ]
