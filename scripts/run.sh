#!/usr/bin/env bash
# Installs what is missing, builds Kalender and starts it on a copy of the sample data in the
# build tree (build/sample-data), so that editing the files there leaves data/ as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target kalender
data=$(bash scripts/lib/sample-data.sh build)
exec ./build/kalender --data-dir "$data" "$@"
