#!/usr/bin/env bash
# Starts the built game in a window, or runs the headless demo when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/src/tessera
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out="${TESSERA_DEMO_DIR:-$PWD/build/demo-shots}"
  mkdir -p "$out"
  echo "tessera: no display found; running the headless demo, screenshots go to $out"
  exec "$bin" --headless --script assets/demo/demo.script --shots "$out" "$@" >"$out/demo.log"
fi
exec "$bin" "$@"
