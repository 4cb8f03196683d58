#!/usr/bin/env bash
# Installs what is missing, builds Kalender and starts it on the bundled sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target kalender
exec ./build/kalender --data-dir "$PWD/data" "$@"
