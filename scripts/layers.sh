#!/usr/bin/env bash
# scripts/layers.sh [--dot FILE]: prints the game's libraries, one per folder of src/, with the
# libraries each uses, as CMake sees them. The build fails on an include that leaves these
# arrows (cmake/CheckIncludes.cmake) and on a library that uses one declared after it, so the
# picture has no circle and no arrow pointing up.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --graphviz="$out/all.dot" build/release >/dev/null
libraries=$(sed -n 's/^tessera_library(\([a-z_]*\) FOLDER \([^ )]*\).*/\1 \2/p' src/CMakeLists.txt)
awk -v libs="$libraries" '
  BEGIN { n = split(libs, w, /[ \n]+/); for (i = 1; i < n; i += 2) folder[w[i]] = w[i + 1] }
  /->/ && /\/\/ / {
    line = $0; sub(/.*\/\/ /, "", line); split(line, e, " -> ")
    if ((e[1] in folder) && (e[2] in folder)) uses[e[1]] = uses[e[1]] " " folder[e[2]]
  }
  END {
    for (i = 1; i < n; i += 2) printf "src/%-20s -> %s\n", w[i + 1], (w[i] in uses) ? uses[w[i]] : " (nothing)"
  }' "$out/all.dot"
if [ "${1:-}" = "--dot" ] && [ -n "${2:-}" ]; then
  cp "$out/all.dot" "$2"
fi
