#!/usr/bin/env bash
# Installs what is missing, starts a private PostgreSQL on loopback, builds,
# and runs every test on SQLite and PostgreSQL.
# ORV_UNITY=OFF builds file by file instead of in unity batches; ORV_PCH=ON
# adds precompiled headers (cmake/buildspeed.cmake). ORV_STANDALONE_CHECK=1
# (CI sets it) also compiles the sources changed since the last whole check
# one by one, as the default build does (scripts/standalone-check.sh).
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)

bash scripts/deps.sh

source scripts/testscratch.sh

# Each test program's cases are dealt out to as many processes as there are
# cores (2 to 8): every process pays for starting, connecting and its first
# databases, which on a machine of few cores costs more than it gains.
cores=$(nproc)
batches=$((cores < 2 ? 2 : cores > 8 ? 8 : cores))

BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WARNINGS_AS_ERRORS=ON \
    -DORV_UNITY="${ORV_UNITY:-ON}" -DORV_PCH="${ORV_PCH:-OFF}" -DORV_TEST_BATCHES="${ORV_TEST_BATCHES:-$batches}" >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
if [ "${ORV_STANDALONE_CHECK:-0}" = 1 ]; then
    STANDALONE_BUILD_DIR="$BUILD-standalone" bash scripts/standalone-check.sh
fi

export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
ctest -j "$(nproc)" --output-on-failure --timeout 300
