#!/usr/bin/env bash
# Configures and builds everything into build/ (the program folder is build/stage/).
set -euo pipefail
cd "$(dirname "$0")/.."
# Options are given in full, so that a cache left by another configuration does not change what is built.
cmake -S . -B build -G Ninja -DKELMORA_GUI=ON -DKELMORA_TESTS=ON -DKELMORA_BENCH=ON "$@" >/dev/null
cmake --build build
