#!/usr/bin/env bash
# scripts/fuzz.sh SECONDS: builds the libFuzzer targets with clang and runs each for SECONDS,
# as many at once as there are cores.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shopt -s nullglob
targets=()
for src in fuzz/*.cpp; do
  name="$(basename "$src" .cpp)"
  targets+=("fuzz_$name")
done
if [ ${#targets[@]} -eq 0 ]; then
  exit 0
fi
scripts/build.sh fuzz "${targets[@]}" >/dev/null
# One target per core at a time: each runs for its own SECONDS.
run_one() {
  local bin="$1" name corpus seeds=()
  name="$(basename "$bin")"; name="${name#fuzz_}"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "fuzz: $name for ${seconds}s"
  "$bin" -max_total_time="$seconds" -timeout=10 -print_final_stats=0 "$corpus" "${seeds[@]}" >"build/fuzz/$name.log" 2>&1 || {
    tail -40 "build/fuzz/$name.log"; echo "fuzz: $name found a fault" >&2; return 1; }
}
jobs="$(nproc)"
failed=0
running=0
for bin in build/fuzz/fuzz/fuzz_*; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_one "$bin" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
