#!/usr/bin/env bash
# scripts/web.sh [build|serve [PORT]|test]: builds the web bundle into build/web (installing what
# is missing, as ./play does), serves it on 127.0.0.1, or runs the browser test.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
export NODE_PATH=/usr/share/nodejs  # emscripten's node tools need Debian's acorn
jobs="${TESSERA_WEB_JOBS:-4}"

# The web build's packages, apart from the desktop's own list.
web_packages=(cmake ninja-build dpkg-dev emscripten fonttools vorbis-tools nlohmann-json3-dev
  python3 gzip)
test_packages=(chromium python3-websockets)

stage="$root/build/web-stage"
out="$root/build/web"

# The characters the game can show: every text of its tables and catalogs, and printable ASCII.
font_characters() {
  python3 - "$root/assets/Resources" <<'PY'
import pathlib, sys
chars = set(chr(c) for c in range(0x20, 0x7f))
chars.update('\u00a0\u2026\u00d7\u2013\u2014\u2018\u2019\u201c\u201d\u00b7\u30fb\u3001\u3002')
for path in pathlib.Path(sys.argv[1]).rglob('*'):
    if path.suffix in ('.tsv', '.xml', '.json', '.txt'):
        chars.update(path.read_text(encoding='utf-8', errors='ignore'))
print(''.join(sorted(c for c in chars if c.isprintable() or c == ' ')))
PY
}

# The shipped assets as the bundle carries them: sounds as Ogg Vorbis where that is smaller,
# fonts cut down to the characters of the game's texts.
stage_assets() {
  rm -rf "$stage"
  mkdir -p "$stage/assets" "$stage/fonts"
  cp -r assets/Resources "$stage/assets/Resources"
  local wav ogg
  for wav in "$stage"/assets/Resources/Sound/*.wav; do
    ogg="${wav%.wav}.ogg"
    oggenc -Q -q 3 -o "$ogg" "$wav"
    if [ "$(stat -c %s "$ogg")" -lt "$(stat -c %s "$wav")" ]; then
      rm "$wav"
    else
      rm "$ogg"
    fi
  done
  font_characters >"$stage/characters.txt"
  local face
  for face in Regular Bold; do
    pyftsubset "/usr/share/fonts/opentype/noto/NotoSansCJK-$face.ttc" --font-number=0 \
      --text-file="$stage/characters.txt" --layout-features='*' --no-hinting \
      --output-file="$stage/fonts/NotoSansCJK-$face.otf"
  done
}

build() {
  scripts/setup.sh "${web_packages[@]}" fonts-noto-cjk
  TESSERA_WEB_JOBS="$jobs" scripts/web-deps.sh
  if [ ! -f build/web-build/build.ninja ]; then
    emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTESSERA_TESTS=OFF -DTESSERA_BENCH=OFF -DTESSERA_TOOLS=OFF >/dev/null
  fi
  cmake --build build/web-build -j "$jobs" --target tessera
  stage_assets
  rm -rf "$out"
  mkdir -p "$out/icons"
  python3 /usr/share/emscripten/tools/file_packager.py "$out/tessera.data" --no-node \
    --preload "$stage/assets@/assets" "$stage/fonts@/fonts" --js-output="$out/tessera-data.js" \
    >"$stage/packager.log" 2>&1 || { cat "$stage/packager.log" >&2; exit 1; }
  cp build/web-build/src/tessera.js build/web-build/src/tessera.wasm "$out/"
  cp src/app/web/index.html src/app/web/manifest.webmanifest "$out/"
  cp assets/Resources/Art/icon/icon_64.png assets/Resources/Art/icon/icon_256.png "$out/icons/"
  local version
  version="$(cat "$out"/tessera.* "$out"/tessera-data.js "$out"/index.html | sha256sum | cut -c1-12)"
  sed "s/@VERSION@/$version/" src/app/web/sw.js >"$out/sw.js"
  local f
  for f in "$out"/*.js "$out"/*.wasm "$out"/*.data "$out"/*.html "$out"/*.webmanifest; do
    gzip -9 -k -n "$f"
  done
  echo "tessera: the web bundle is in build/web ($(du -sh "$out" | cut -f1)); ./web serve serves it"
}

case "${1:-build}" in
  build) build ;;
  serve)
    [ -f "$out/tessera.wasm" ] || build
    exec /usr/bin/python3 scripts/web-serve.py "$out" "${2:-8080}"
    ;;
  test)
    build
    scripts/setup.sh "${test_packages[@]}"
    # Debian's own python3, which has python3-websockets.
    exec /usr/bin/python3 tests/web/browser_test.py
    ;;
  *)
    echo "usage: ./web [build|serve [PORT]|test]" >&2
    exit 2
    ;;
esac
