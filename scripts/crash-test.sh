#!/usr/bin/env bash
# scripts/crash-test.sh [N]: kills a child process that saves the preference store in a loop at
# N random moments (default 10000) and checks that every reopened file holds a whole state: the
# last one whose save returned, or the one being saved. TESSERA_CRASH_SEED repeats a run.
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-10000}"
seed="${TESSERA_CRASH_SEED:-$(( $(date +%s) % 100000 ))}"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
scripts/build.sh release tests_engine >/dev/null
echo "crash test: $trials trials, seed $seed"
TESSERA_CRASH_TRIALS="$trials" TESSERA_CRASH_SEED="$seed" \
  build/release/tests/tests_engine --gtest_filter='PrefsCrash.*' --gtest_brief=1
