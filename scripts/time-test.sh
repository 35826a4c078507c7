#!/usr/bin/env bash
# scripts/time-test.sh [-c CORES] [-r REF] [-o OUT] [-h HEADER] [-e]: times ./test on a fresh
# clone of REF (default: this checkout's HEAD) pinned to CORES (default 0,1), then the rebuild and
# rerun after an edit of HEADER (default src/game/play/GameManager.h); -e times only the edit,
# again, in the clone an earlier run left in OUT. Prints wall and CPU seconds of each phase and the slowest
# objects; the clone is left in OUT (default: a temporary folder) for a closer look.
set -euo pipefail
cd "$(dirname "$0")/.."
cores=0,1
ref=HEAD
out=""
header=src/game/play/GameManager.h
edit_only=0
while getopts "c:r:o:h:e" opt; do
  case "$opt" in
    c) cores="$OPTARG" ;;
    r) ref="$OPTARG" ;;
    o) out="$OPTARG" ;;
    h) header="$OPTARG" ;;
    e) edit_only=1 ;;
    *) exit 2 ;;
  esac
done
[ -n "$out" ] || out="$(mktemp -d /tmp/tessera-time.XXXXXX)"
if [ "$edit_only" -eq 0 ]; then
  commit="$(git rev-parse "$ref")"
  rm -rf "$out/repo" "$out/shim"
  git clone -q --no-local . "$out/repo"
  git -C "$out/repo" checkout -q "$commit"

  # Shims in front of PATH log the time of every cmake and ctest call ./test makes, so that the
  # phases are measured whatever ./test's own layout is.
  mkdir -p "$out/shim"
  log="$out/calls.log"
  : >"$log"
  for tool in cmake ctest; do
    real="$(command -v "$tool")"
    cat >"$out/shim/$tool" <<SHIM
#!/usr/bin/env bash
exec /usr/bin/time -a -o "$log" -f "$tool %e %U %S \$*" "$real" "\$@"
SHIM
    chmod +x "$out/shim/$tool"
  done

  cd "$out/repo"
  echo "time-test: $commit on cores $cores ($(taskset -c "$cores" nproc) jobs), in $out/repo"
  PATH="$out/shim:$PATH" /usr/bin/time -o "$out/total.time" -f "%e %U %S" \
    taskset -c "$cores" ./test >"$out/test.log" 2>&1 || { tail -30 "$out/test.log"; echo "time-test: ./test failed" >&2; exit 1; }

  # Phases: the release configure and build, the ctest run, the rest (fuzz build and run).
  awk -v total="$(cat "$out/total.time")" '
    { wall = $2; cpu = $3 + $4; args = $0 }
    $1 == "cmake" && args ~ /--build build\/release|--preset release/ { bw += wall; bc += cpu; next }
    $1 == "cmake" && args ~ /--build build\/fuzz|--preset fuzz/ { fw += wall; fc += cpu; next }
    $1 == "ctest" { tw += wall; tc += cpu; next }
    END {
      split(total, t, " ")
      printf "%-24s %9s %9s\n", "phase", "wall s", "CPU s"
      printf "%-24s %9.1f %9.1f\n", "build (release)", bw, bc
      printf "%-24s %9.1f %9.1f\n", "ctest", tw, tc
      printf "%-24s %9.1f %9.1f\n", "fuzz build", fw, fc
      rw = t[1] - bw - tw - fw; rc = t[2] + t[3] - bc - tc - fc
      printf "%-24s %9.1f %9.1f\n", "fuzz runs and the rest", rw, rc
      printf "%-24s %9.1f %9.1f\n", "./test", t[1], t[2] + t[3]
    }' "$log"

  echo "slowest objects (s, from build/release/.ninja_log):"
  awk 'NR > 1 { printf "%8.1f %s\n", ($2 - $1) / 1000, $4 }' build/release/.ninja_log |
    sort -rn | head -15 || true  # head closes the pipe early
  awk 'NR > 1 && $4 ~ /(^|\/)tests\// { t += ($2 - $1) } NR > 1 { a += ($2 - $1) }
    END { printf "test objects: %.0f of %.0f s of build steps\n", t / 1000, a / 1000 }' \
    build/release/.ninja_log
  echo "longest tests (s):"
  grep -h -E '^ *[0-9]+/[0-9]+ Test' "$out/test.log" |
    sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' | sort -rn | head -8 || true

fi
cd "$out/repo"

# The edit of a game header: rebuild what it reaches, then rerun its tests (those of the test
# files that include it).
suites=$(grep -l "#include \"${header#src/}\"" tests/*/*.cpp | xargs -r grep -ohE '^TEST(_F|_P)?\([A-Za-z0-9_]+' |
  sed 's/.*(//' | sort -u | paste -sd'|')
touch "$header"
/usr/bin/time -o "$out/edit-build.time" -f "%e %U %S" taskset -c "$cores" cmake --build build/release >"$out/edit-build.log"
/usr/bin/time -o "$out/edit-test.time" -f "%e %U %S" taskset -c "$cores" \
  ctest --test-dir build/release -R "(^|/)(${suites:-none})\\." -j "$(taskset -c "$cores" nproc)" --timeout 900 >/dev/null
objects=$(grep -c 'Building CXX' "$out/edit-build.log" || true)
read -r bw bu bs <"$out/edit-build.time"
read -r tw tu ts <"$out/edit-test.time"
echo "edit of $header: $objects objects rebuilt in $bw s wall ($(echo "$bu + $bs" | bc) CPU s)," \
  "its tests ($suites) rerun in $tw s wall; together $(echo "$bw + $tw" | bc) s"
