#!/usr/bin/env bash
# bench/frames.sh [RUNS] [PROGRAM...]: the frames a player sees, in the real window under Xvfb.
# Each PROGRAM (default build/release/src/tessera) plays bench/frames/tour.script (every switch
# and popup the first time in the process) and starts straight into a stage and into the editor,
# RUNS times (default 3) with each renderer (SDL's OpenGL on Mesa's software GL, and SDL's
# software renderer). The frame log (--frame-log) times every pass of the main loop (input,
# update, draw, present) and counts its heap allocations. Prints, per switch, the median over
# the runs of the longest pass and of that pass's allocations, and of the longest pass leaving
# out its present (where Mesa's software GL does its drawing); per steady screen the median
# allocations of a drawn pass; the first frame of a start; and the peak memory (VmHWM).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
shift || true
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(build/release/src/tessera)
for bin in "${programs[@]}"; do
  [ -x "$bin" ] || { echo "no program $bin: build first (scripts/build.sh release)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "needs Xvfb (scripts/setup.sh installs it)" >&2; exit 1; }
scratch="$(mktemp -d)"
logs="${FRAMES_LOGS:-build/frames-logs}"  # kept for a look after the run
rm -rf "$logs" && mkdir -p "$logs"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy TESSERA_TIMING=1

# A returning player: past the first start, the story and the new-player tips.
printf 'pref set FirstStart 6\npref set EasyModeTuto 1\npref set FirstDragHint 1\npref set TurnTipShown 1\npref set EmptyCellTipShown 1\nquit\n' \
  | "${programs[0]}" --headless --save-dir "$scratch/player/save" --cloud-dir "$scratch/player/cloud" \
    --quiet >/dev/null

# One run in a fresh copy of the player's folders: PROGRAM LOG NAME ARGS...
play() {
  local bin="$1" log="$2" name="$3"
  shift 3
  rm -rf "$scratch/run" && cp -r "$scratch/player" "$scratch/run"
  XDG_CONFIG_HOME="$scratch/run/config" "$bin" --save-dir "$scratch/run/save" \
    --cloud-dir "$scratch/run/cloud" --frame-log "$log" "$@" >"$log.out" 2>"$log.err" &
  local game=$! peak=0 now
  while kill -0 "$game" 2>/dev/null; do  # VmHWM, read while the process lives
    now=$(awk '/VmHWM/ {print $2}' "/proc/$game/status" 2>/dev/null || true)
    [ -n "$now" ] && peak="$now"
    sleep 0.5
  done
  wait "$game" || echo "$name: the program failed (see $log.err)" >&2
  grep -q '"ok":false' "$log.out" && echo "$name: a command failed: $(grep '"ok":false' "$log.out" | head -1)" >&2
  sed -n 's/.*first frame shown after \([0-9.]*\) ms.*/first\t\1/p' "$log.err" >>"$log"
  echo "vmhwm	$peak" >>"$log"
}

# The programs take turns run by run, so that a machine busy for a while weighs on them alike.
for run in $(seq "$runs"); do
  for renderer in opengl software; do
    for bin in "${programs[@]}"; do
      base="$logs/$(echo "$bin" | tr / _)/$renderer"
      mkdir -p "$base"
      export SDL_RENDER_DRIVER="$renderer"
      play "$bin" "$base/tour.$run" tour --script bench/frames/tour.script
      play "$bin" "$base/stage.$run" stage --stage 1001 --script bench/frames/stage.script
      play "$bin" "$base/editor.$run" editor --edit --stage 1001 --script bench/frames/stage.script
    done
  done
done

python3 - "$logs" "${programs[@]}" <<'PY'
import glob, os, statistics, sys
root, programs = sys.argv[1], sys.argv[2:]

def median(xs):
    return statistics.median(xs) if xs else float("nan")

def read(path):
    """Per label: the passes (ms, allocations, drawn); and the log's closing figures."""
    labels, figures = {}, {}
    for line in open(path):
        f = line.rstrip("\n").split("\t")
        if f[0] == "label":
            continue
        if f[0] in ("peak", "first", "vmhwm"):
            if len(f) > 1 and f[1]:
                figures[f[0]] = float(f[1])
            continue
        labels.setdefault(f[0], []).append(
            (float(f[1]), int(f[2]), f[3] == "1", float(f[1]) - float(f[7])))
    return labels, figures

for bin in programs:
    name = bin.replace("/", "_")
    print(f"\n== {bin}")
    for renderer in ("opengl", "software"):
        print(f"-- SDL_RENDER_DRIVER={renderer}: median of the runs; longest pass in ms "
              "(its allocations)")
        for kind in ("tour", "stage", "editor"):
            logs = [read(p) for p in sorted(glob.glob(f"{root}/{name}/{renderer}/{kind}.*"))
                    if not p.endswith((".out", ".err"))]
            if not logs:
                continue
            order = list(logs[0][0].keys())
            for label in order:
                runs = [l[0].get(label, []) for l in logs]
                if label.startswith("steady-"):
                    drawn = [median([p[1] for p in r if p[2]]) for r in runs if any(p[2] for p in r)]
                    longest = [max(p[0] for p in r) for r in runs if r]
                    allocs = f"{median(drawn):8.0f}" if drawn else "(none drawn)"
                    print(f"  {kind:6} {label:20} drawn passes allocate {allocs}"
                          f"   longest {median(longest):6.1f} ms")
                    continue
                worst = [max(r) for r in runs if r]
                work = [max(p[3] for p in r) for r in runs if r]
                print(f"  {kind:6} {label:20} {median([w[0] for w in worst]):6.1f} ms"
                      f" ({median([w[1] for w in worst]):.0f})"
                      f"   without the present {median(work):6.1f} ms")
            first = [l[1]["first"] for l in logs if "first" in l[1]]
            peak = [l[1].get("vmhwm", l[1].get("peak", 0)) / 1024 for l in logs]
            print(f"  {kind:6} first frame shown after {median(first):.0f} ms;"
                  f" peak memory {median(peak):.0f} MB")
PY
