#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, builds
# the release configuration with the tests (not run), runs the fuzz targets for
# a bounded time, then every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DALARM_SANITIZE=ON >/dev/null
cmake --build build/test
# Optimisation brings its own errors and warnings: the whole release build with
# the tests and benchmarks must compile too. Its progress lines stay out of the log.
cmake -S . -B build/release-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DALARM_SANITIZE=OFF -DALARM_TESTS=ON >/dev/null
if ! cmake --build build/release-check >build/release-check/build.log 2>&1; then
  grep -v '^\[[0-9]*/[0-9]*\] ' build/release-check/build.log || true
  echo "release build with tests: FAILED"
  exit 1
fi
echo "release build with tests: ok"
./scripts/fuzz.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
cd build/test
ctest --output-on-failure -j"$(nproc)"
