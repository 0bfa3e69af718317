#!/usr/bin/env bash
# The libFuzzer targets: built by clang-14 in build-fuzz/ with every library instrumented (coverage,
# address and undefined-behaviour checks, assertions on), then each run for MM_FUZZ_SECONDS (60) from its
# corpus in tests/fuzz/corpus/<target>/, as many at once as there are cores. The corpus in the tree is
# only read: inputs found go to build-fuzz/corpus/. A crash, a hang or a memory blow-up fails the run and
# leaves its input in build-fuzz/artifacts/ (replay: build-fuzz/tests/fuzz/fuzz_<target> <file>).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
seconds="${MM_FUZZ_SECONDS:-60}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DCMAKE_C_FLAGS_DEBUG=-O1 \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DMM_FUZZ=ON -DMM_TESTS=OFF -DMM_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_targets --parallel "$(nproc)"
mkdir -p build-fuzz/artifacts build-fuzz/logs

run_one() {
  local target="$1" dict=tests/fuzz/json.dict
  case "$target" in prefs_* | secure_prefs) dict=tests/fuzz/prefs.dict ;; esac
  mkdir -p "build-fuzz/corpus/$target"
  local log="build-fuzz/logs/$target.log" status=0
  "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="$dict" -artifact_prefix="build-fuzz/artifacts/$target-" -print_final_stats=1 \
    "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  local done_line
  done_line="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)"
  if [ "$status" -ne 0 ]; then
    echo "fuzz_$target: FAILED (exit $status)"
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5
    return 1
  fi
  echo "fuzz_$target: ${done_line:-no statistics}"
}
export -f run_one
export seconds
targets=(json data_file prefs_file prefs_store secure_prefs match_settings)
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {}
