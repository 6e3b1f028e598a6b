#!/usr/bin/env bash
# One command from a fresh machine to every test run: installs what is missing, builds, tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# ccache turns a rebuild of unchanged sources into cache hits, also in another clone of the same
# sources: paths below the clone are hashed relative to it, and the clone's own folder is left out
# of the hash of objects with debug information (their recorded build folder may then name an
# older clone, which nothing here reads).
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)" -LE 'display|a11y'
xvfb-run -a ctest --test-dir build -L display --output-on-failure
ctest --test-dir build -L a11y --output-on-failure

# The store and the text rules build and pass without Qt.
cmake -S . -B build-core -G Ninja -DKELMORA_GUI=OFF -DKELMORA_BENCH=OFF >/dev/null
cmake --build build-core
if grep -q '^Qt6_DIR' build-core/CMakeCache.txt; then
  echo "the core build found Qt" >&2
  exit 1
fi
ctest --test-dir build-core --output-on-failure -j "$(nproc)"

# The whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer, leaks
# included: any report fails its test. Two system libraries that Qt loads keep allocations to
# the end of the process (libdbus for the X11 platform's accessibility bus, libcrypto for the
# TLS back end); tests/lsan.supp names those whole libraries, and nothing of ours.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 $sanitizers" \
  -DKELMORA_BENCH=OFF >/dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -LE 'display|a11y|deb'
xvfb-run -a ctest --test-dir build-asan -L display --output-on-failure

# Fuzzing with libFuzzer: each target for a fixed time, from its seed corpus in tests/fuzz/seeds/.
# A crash, a leak or a failed property fails the run and leaves the input in build-fuzz/.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  -DKELMORA_FUZZ=ON -DKELMORA_GUI=OFF -DKELMORA_TESTS=OFF -DKELMORA_BENCH=OFF >/dev/null
cmake --build build-fuzz
for target in comma_text reading_rule codec fold store town_area; do
  mkdir -p "build-fuzz/corpus/$target"
  if ! "build-fuzz/tests/fuzz/${target}_fuzzer" "build-fuzz/corpus/$target" "tests/fuzz/seeds/${target}_fuzzer" \
    -max_total_time=15 -artifact_prefix="build-fuzz/$target-" >"build-fuzz/$target.log" 2>&1; then
    tail -n 60 "build-fuzz/$target.log" >&2
    exit 1
  fi
  echo "fuzz $target: $(grep -h '^Done' "build-fuzz/$target.log")"
done

# The Windows build's suites under Wine, and kelmora-query.exe against the Linux kelmora-query.
scripts/test-windows.sh
