#!/usr/bin/env bash
# Installs what is missing, builds the Release tests and runs every test (screenshot tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build -DMM_TESTS=ON -DMM_BENCH=OFF
exec xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir build --output-on-failure -j "$(nproc)"
