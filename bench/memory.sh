#!/usr/bin/env bash
# bench/memory.sh [RUNS] [BIN]: memory over a tour of the four chapters, as a returning player
# takes it: for each chapter, turn to its planet, open its list, play its first stage, go back
# Home. Once through the headless driver and once in the real window under Xvfb with each
# renderer (SDL_RENDER_DRIVER=opengl, Mesa's software GL here, and software), the window fed the
# same commands with --script. Prints the resident memory (VmRSS) after the start and after each
# chapter, and the peak (VmHWM), in MB, medians of RUNS tours (default 3). Then the CPU the main
# screen uses under software GL over 10 s, once it has been left alone for 20 s, and the
# headless start to its first frame (medians of 15 starts: from the shell, loading the program
# and its libraries included, and from main() as the program reports it with TESSERA_TIMING=1).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
bin="${2:-build/release/src/tessera}"
[ -x "$bin" ] || { echo "build first: scripts/build.sh release" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "needs Xvfb (scripts/setup.sh installs it)" >&2; exit 1; }
command -v jq >/dev/null || { echo "needs jq (scripts/setup.sh installs it)" >&2; exit 1; }
scratch="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; kill $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
sleep 1
export DISPLAY="$display" XDG_CONFIG_HOME="$scratch/config" SDL_AUDIODRIVER=dummy
# The window at a phone's size, the driver's screen the same.
mkdir -p "$scratch/config/tessera"
echo '{"x":0,"y":0,"w":1080,"h":1920}' >"$scratch/config/tessera/window.json"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
mb() { awk -v k="$1" '$1 == k":" {printf "%.0f", $2 / 1024}' "/proc/$game/status"; }

# A returning player: past the first start, the story and the new-player tips.
fresh_save() {
  rm -rf "$scratch/save" "$scratch/cloud"
  printf 'pref set FirstStart 6\npref set EasyModeTuto 1\npref set FirstDragHint 1\npref set TurnTipShown 1\npref set EmptyCellTipShown 1\nquit\n' \
    | "$bin" --headless --save-dir "$scratch/save" --cloud-dir "$scratch/cloud" --quiet >/dev/null
}

# Starts the game ($@ the way to run it) reading commands from a pipe; `ask` sends one and waits
# for its answer.
start_game() {
  rm -f "$scratch/cmds" "$scratch/answers"
  mkfifo "$scratch/cmds" "$scratch/answers"
  "$@" --save-dir "$scratch/save" --cloud-dir "$scratch/cloud" --script "$scratch/cmds" \
    >"$scratch/answers" 2>"$scratch/err" &
  game=$!
  exec 4<"$scratch/answers" 3>"$scratch/cmds"
}
ask() { echo "$1" >&3; read -r answer <&4; }
stop_game() {
  echo quit >&3 || true
  exec 3>&- 4<&-
  wait "$game" 2>/dev/null || true
  game=""
}
# Taps a button of `dump main` (of the main screen or of its stage list) if it is shown.
press() {
  ask "dump main"
  local at
  at=$(echo "$answer" | jq -r --arg b "$1" \
    '(.buttons[$b] // .list.buttons[$b]) // empty | "\(.[0] + .[2] / 2) \(.[1] + .[3] / 2)"')
  [ -z "$at" ] || ask "tap $at"
}

# One tour; prints "start ch1 ch2 ch3 ch4 peak" in MB.
tour() {
  fresh_save
  start_game "$@"
  ask "wait 3"
  local line
  line="$(mb VmRSS)"
  for chapter in 1 2 3 4; do
    if [ "$chapter" -gt 1 ]; then
      press NextButton
      ask "wait 1.5"
    fi
    press PlayButton
    ask "wait 1.5"
    ask "stage ${chapter}001"
    ask "wait 3"
    # Home: the main screen comes back with the list open, as after a stage.
    ask "load Main"
    ask "wait 1.5"
    press CloseListButton
    ask "wait 1.5"
    line="$line $(mb VmRSS)"
  done
  line="$line $(mb VmHWM)"
  stop_game
  echo "$line"
}

report() {  # label, then the tours' lines
  local label="$1" lines="$2"
  local row=""
  for col in 1 2 3 4 5 6; do
    row="$row $(printf '%5s' "$(echo "$lines" | awk -v c=$col '{print $c}' | median)")"
  done
  printf "%-34s%s\n" "$label" "$row"
}

echo "memory over a tour (MB, median of $runs): start   ch1   ch2   ch3   ch4  peak"
lines=$(for _ in $(seq "$runs"); do tour "$bin" --headless --quiet; done)
report "headless driver" "$lines"
for driver in opengl software; do
  lines=$(for _ in $(seq "$runs"); do SDL_RENDER_DRIVER=$driver tour "$bin"; done)
  report "window, $driver renderer" "$lines"
done

# The main screen left alone: CPU time over 10 s from /proc (utime + stime, in clock ticks).
fresh_save
SDL_RENDER_DRIVER=opengl "$bin" --save-dir "$scratch/save" --cloud-dir "$scratch/cloud" \
  >/dev/null 2>&1 &
game=$!
sleep 20  # past the rest that comes after 15 s without input
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
a=$(ticks); sleep 10; b=$(ticks)
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""
hz=$(getconf CLK_TCK)
echo "main screen left alone, software GL: $(awk -v d=$((b - a)) -v hz="$hz" 'BEGIN {printf "%.1f", 100 * d / hz / 10}') % of a core"

# Headless start: from the program's start to the answer of its first command, which comes
# after the first frame.
first_answer_ms() {
  local t0 t1
  t0=$(date +%s%N)
  printf 'quit\n' | "$bin" --headless --quiet --save-dir "$scratch/save" --cloud-dir "$scratch/cloud" \
    | { read -r _; t1=$(date +%s%N); echo $(((t1 - t0) / 1000)); cat >/dev/null; }
}
times=$(for _ in $(seq 15); do first_answer_ms; done)
inside=$(for _ in $(seq 15); do
  printf 'quit\n' | TESSERA_TIMING=1 "$bin" --headless --quiet --save-dir "$scratch/save" \
    --cloud-dir "$scratch/cloud" 2>&1 >/dev/null | sed -n 's/.*first frame after \([0-9.]*\) ms.*/\1/p'
done)
echo "headless start to its first frame: median $(echo "$times" | median | awk '{printf "%.1f", $1 / 1000}') ms from the shell, $(echo "$inside" | median) ms from main(), over 15 starts"
