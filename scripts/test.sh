#!/usr/bin/env bash
# Installs what is missing, builds Kalender and runs the whole test suite: the normal build, the
# sanitizer build, short fuzzing runs and a memcheck run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j6)

if [ "${KALENDER_QUICK_TESTS:-0}" != 1 ]; then
    bash scripts/sanitize.sh
    bash scripts/fuzz.sh "${KALENDER_FUZZ_SECONDS:-60}"
    bash scripts/valgrind.sh build
fi
echo "All test stages passed."
