#!/usr/bin/env bash
# bench/starts.sh [RUNS] [PROGRAM...]: how long a player waits for the first frame, under Xvfb.
# Each PROGRAM (default build/release/src/tessera) starts RUNS times (default 9) as a returning
# player into the main screen, straight into a stage (--stage 1001) and into the editor
# (--edit --stage 1001), with each renderer (SDL's OpenGL on Mesa's software GL, and SDL's
# software renderer), and headless (its first frame, from main()). Prints per start the median
# of the first frame shown and of its phases (TESSERA_TIMING=1), in ms from main().
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-9}"
shift || true
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(build/release/src/tessera)
for bin in "${programs[@]}"; do
  [ -x "$bin" ] || { echo "no program $bin: build first (scripts/build.sh release)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "needs Xvfb (scripts/setup.sh installs it)" >&2; exit 1; }
scratch="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy TESSERA_TIMING=1 TESSERA_QUIT_AFTER=1

# A returning player: past the first start, the story and the new-player tips.
printf 'pref set FirstStart 6\npref set EasyModeTuto 1\npref set FirstDragHint 1\npref set TurnTipShown 1\npref set EmptyCellTipShown 1\nquit\n' \
  | "${programs[0]}" --headless --save-dir "$scratch/player/save" --cloud-dir "$scratch/player/cloud" \
    --quiet >/dev/null 2>&1

# One start in a fresh copy of the player's folders; its timing line goes to the file OUT.
start() {
  local bin="$1" out="$2"
  shift 2
  rm -rf "$scratch/run" && cp -r "$scratch/player" "$scratch/run"
  if [ "${1:-}" = "--headless" ]; then
    printf 'quit\n' | XDG_CONFIG_HOME="$scratch/run/config" "$bin" --save-dir "$scratch/run/save" \
      --cloud-dir "$scratch/run/cloud" --quiet "$@" 2>&1 >/dev/null | grep 'first frame' >>"$out" || true
  else
    XDG_CONFIG_HOME="$scratch/run/config" "$bin" --save-dir "$scratch/run/save" \
      --cloud-dir "$scratch/run/cloud" "$@" 2>&1 >/dev/null | grep 'first frame' >>"$out" || true
  fi
}

# The programs and starts take turns run by run, so that a busy moment weighs on all alike.
for run in $(seq "$runs"); do
  for bin in "${programs[@]}"; do
    base="$scratch/logs/$(echo "$bin" | tr / _)"
    mkdir -p "$base"
    for renderer in opengl software; do
      export SDL_RENDER_DRIVER="$renderer"
      start "$bin" "$base/$renderer.main"
      start "$bin" "$base/$renderer.stage" --stage 1001
      start "$bin" "$base/$renderer.editor" --edit --stage 1001
    done
    start "$bin" "$base/headless" --headless
  done
done

python3 - "$scratch/logs" "${programs[@]}" <<'PY'
import os, re, statistics, sys
root, programs = sys.argv[1], sys.argv[2:]
number = re.compile(r"([a-z ]+?) ?([0-9.]+)")
for bin in programs:
    print(f"\n== {bin}: medians in ms from main()")
    base = os.path.join(root, bin.replace("/", "_"))
    for name in ("opengl.main", "opengl.stage", "opengl.editor", "software.main",
                 "software.stage", "software.editor", "headless"):
        path = os.path.join(base, name)
        lines = open(path).read().splitlines() if os.path.exists(path) else []
        if not lines:
            print(f"  {name:16} no timing line (did it start?)")
            continue
        phases = {}
        for line in lines:
            first = re.search(r"first frame (?:shown )?after ([0-9.]+) ms", line)
            phases.setdefault("first frame", []).append(float(first.group(1)))
            inner = re.search(r"\((.*)\)", line)
            for part in (inner.group(1).split(", ") if inner else []):
                key, value = part.rsplit(" ", 1)
                phases.setdefault(key, []).append(float(value))
        text = "  ".join(f"{k} {statistics.median(v):.1f}" for k, v in phases.items())
        print(f"  {name:16} {text}   ({len(lines)} starts)")
PY
