#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in their own folder (build-asan; BUILD_DIR=...
# for another), starts a private PostgreSQL so that the tests run on both
# databases, and runs the test programs that match the CTest regex given
# (default: every test program), stopping at the first report.
#   scripts/sanitize.sh                  # every test program
#   scripts/sanitize.sh '_ui/'           # the window test programs
#   SANITIZE_BUILD_ONLY=1 scripts/sanitize.sh
# Leak detection is off (ASAN_OPTIONS below): with it, half of the window
# test batches end on leaks reported at exit, the stand-in windows that tests
# register as desks and never delete and the Qt objects they hold, none of
# them in what the program itself opens and closes.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${BUILD_DIR:-build-asan}
PATTERN=${1:-}

bash scripts/deps.sh

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WARNINGS_AS_ERRORS=ON \
    -DORV_UNITY=ON -DORV_BUILD_BENCH=OFF -DORV_TEST_BATCHES="${ORV_TEST_BATCHES:-4}" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$BUILD" -j "${SANITIZE_JOBS:-$(nproc)}"
[ "${SANITIZE_BUILD_ONLY:-0}" = 1 ] && exit 0

source scripts/testscratch.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd "$BUILD"
ctest -j "${SANITIZE_JOBS:-$(nproc)}" --output-on-failure --timeout 1800 ${PATTERN:+-R "$PATTERN"}
