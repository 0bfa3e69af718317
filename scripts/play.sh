#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build -DMM_TESTS=OFF -DMM_BENCH=OFF
exec ./build/src/app/manoamano "$@"
