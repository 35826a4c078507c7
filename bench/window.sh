#!/usr/bin/env bash
# bench/window.sh [RUNS]: the real window under Xvfb. Start-up to the first frame shown, with a
# sound device (SDL's dummy driver) and without one (ALSA on a machine without a sound card, as here), and the CPU an
# idle window on a stage uses. Prints the median of RUNS starts (default 7) and the idle figure.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-7}"
bin=build/release/src/tessera
[ -x "$bin" ] || { echo "build first: scripts/build.sh release" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "needs Xvfb (scripts/setup.sh installs it)" >&2; exit 1; }
scratch="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
sleep 1
export DISPLAY="$display" XDG_CONFIG_HOME="$scratch/config" TESSERA_TIMING=1

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# A returning player: past the first start, the story and the new-player tips.
printf 'pref set FirstStart 6\npref set EasyModeTuto 1\npref set FirstDragHint 1\npref set TurnTipShown 1\npref set EmptyCellTipShown 1\nquit\n' \
  | "$bin" --headless --save-dir "$scratch/save" --cloud-dir "$scratch/cloud" --quiet >/dev/null

start_ms() {  # the first-frame time of one start, in ms
  SDL_AUDIODRIVER="$1" TESSERA_QUIT_AFTER=1 "$bin" --save-dir "$scratch/save" \
    --cloud-dir "$scratch/cloud" 2>&1 | sed -n 's/.*first frame shown after \([0-9.]*\) ms.*/\1/p'
}

for driver in dummy alsa; do
  label=$([ "$driver" = dummy ] && echo "with a sound device" || echo "without a sound device (ALSA, no card)")
  times=$(for _ in $(seq "$runs"); do start_ms "$driver"; done)
  echo "start to first frame, $label: median $(echo "$times" | median) ms over $runs runs"
done

# Idle: a stage left alone; CPU time over 10 s from /proc (utime + stime, in clock ticks).
SDL_AUDIODRIVER=dummy "$bin" --save-dir "$scratch/save" --cloud-dir "$scratch/cloud" --stage 1001 \
  >/dev/null 2>&1 &
game=$!
sleep 6
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
a=$(ticks); sleep 10; b=$(ticks)
kill "$game" 2>/dev/null || true
hz=$(getconf CLK_TCK)
echo "idle window on stage 1001: $(awk -v d=$((b - a)) -v hz="$hz" 'BEGIN {printf "%.1f", 100 * d / hz / 10}') % of a core"
