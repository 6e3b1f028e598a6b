#!/usr/bin/env bash
# One command from a fresh machine to every test run: installs what is missing, builds, tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)" -LE display
xvfb-run -a ctest --test-dir build -L display --output-on-failure

# The store and the text rules build and pass without Qt.
cmake -S . -B build-core -G Ninja -DKELMORA_GUI=OFF -DKELMORA_BENCH=OFF >/dev/null
cmake --build build-core
if grep -q '^Qt6_DIR' build-core/CMakeCache.txt; then
  echo "the core build found Qt" >&2
  exit 1
fi
ctest --test-dir build-core --output-on-failure -j "$(nproc)"
