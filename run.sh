#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program on the
# embedded database (data folder: $ORVSQL_HOME, default ~/.local/share/orvsql).
# It builds as ./test.sh does (unity batches, the compiler cache, lld;
# cmake/buildspeed.cmake), without the tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/deps.sh

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF \
    -DORV_UNITY="${ORV_UNITY:-ON}" >/dev/null
cmake --build build-release -j "$(nproc)"
exec ./build-release/src/orvsql "$@"
