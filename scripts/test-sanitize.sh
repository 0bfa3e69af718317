#!/usr/bin/env bash
# The same tests built with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DCMAKE_C_FLAGS_DEBUG=-O1 -DMM_SANITIZE=ON -DMM_TESTS=ON -DMM_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
exec xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -LE no_sanitize
