#!/usr/bin/env bash
# scripts/fuzz.sh SECONDS: builds the libFuzzer targets with clang and runs each for SECONDS.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
scripts/build.sh fuzz >/dev/null
shopt -s nullglob
for bin in build/fuzz/fuzz/fuzz_*; do
  name="$(basename "$bin")"; name="${name#fuzz_}"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "fuzz: $name for ${seconds}s"
  "$bin" -max_total_time="$seconds" -print_final_stats=0 "$corpus" "${seeds[@]}" >"build/fuzz/$name.log" 2>&1 || {
    tail -40 "build/fuzz/$name.log"; echo "fuzz: $name found a fault" >&2; exit 1; }
done
