#!/usr/bin/env bash
# scripts/fuzz.sh SECONDS: builds the libFuzzer targets with clang and runs each for SECONDS.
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
for bin in build/fuzz/fuzz/fuzz_*; do
  name="$(basename "$bin")"; name="${name#fuzz_}"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "fuzz: $name for ${seconds}s"
  "$bin" -max_total_time="$seconds" -timeout=10 -print_final_stats=0 "$corpus" "${seeds[@]}" >"build/fuzz/$name.log" 2>&1 || {
    tail -40 "build/fuzz/$name.log"; echo "fuzz: $name found a fault" >&2; exit 1; }
done
