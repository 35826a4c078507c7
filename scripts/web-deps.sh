#!/usr/bin/env bash
# scripts/web-deps.sh: builds, once, the libraries the web bundle links (SDL2, SDL2_image,
# SDL2_ttf, SDL2_mixer, freetype, pugixml) from Debian's source packages with emcmake, static,
# into build/web-deps/prefix. Emscripten's own ports download at build time; these do not.
set -euo pipefail
cd "$(dirname "$0")/.."
deps="$PWD/build/web-deps"
prefix="$deps/prefix"
jobs="${TESSERA_WEB_JOBS:-4}"
export NODE_PATH=/usr/share/nodejs  # emscripten's node tools need Debian's acorn

if [ -f "$prefix/.complete" ]; then
  exit 0
fi

# Debian's source packages, through an apt state of our own: the system's lists stay untouched.
fetch_sources() {
  mkdir -p "$deps/apt/lists/partial" "$deps/src"
  local archive
  archive="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)"
  if [ -z "$archive" ]; then
    archive="$(awk '$1 == "deb" && $0 !~ /security/ {for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) {print $i; exit}}' \
      /etc/apt/sources.list 2>/dev/null || true)"
  fi
  archive="${archive:-http://deb.debian.org/debian}"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive bookworm main" \
    >"$deps/apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$deps/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$deps/apt/lists" -o Dir::Cache::archives="$deps/apt/archives")
  apt-get "${opts[@]}" -qq update
  (cd "$deps/src" && apt-get "${opts[@]}" -qq source --download-only \
    libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype pugixml)
}

unpack() {
  local archive
  for archive in "$deps"/src/*.orig.tar.*; do
    case "$archive" in *.asc) continue ;; esac
    tar -C "$deps/src" -xf "$archive"
  done
}

# emcmake-configures and installs one source tree: configure_install NAME SOURCE [CMAKE ARGS...]
configure_install() {
  local name="$1" source="$2"
  shift 2
  echo "tessera web: building $name"
  emcmake cmake -S "$source" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 ||
    { tail -n 30 "$deps/build-$name.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 ||
    { tail -n 30 "$deps/build-$name.log"; exit 1; }
  cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1
}

if ! ls "$deps"/src/libsdl2_*.orig.tar.* >/dev/null 2>&1; then
  fetch_sources
fi
unpack
src="$deps/src"
mkdir -p "$prefix"

configure_install sdl2 "$src/SDL2-2.26.5" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF
configure_install freetype "$src/freetype-2.12.1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
configure_install pugixml "$src/pugixml-1.13" -DPUGIXML_BUILD_TESTS=OFF
sdl_dir="$prefix/lib/cmake/SDL2"
configure_install sdl2_image "$src/SDL2_image-2.6.3" -DSDL2_DIR="$sdl_dir" \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=ON
configure_install sdl2_ttf "$src/SDL2_ttf-2.20.1" -DSDL2_DIR="$sdl_dir" -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"
configure_install sdl2_mixer "$src/SDL2_mixer-2.6.2" -DSDL2_DIR="$sdl_dir" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
# nlohmann-json is header-only: its headers go beside the others, so that /usr/include never
# reaches emcc.
rm -rf "$prefix/include/nlohmann"
cp -r /usr/include/nlohmann "$prefix/include/nlohmann"
touch "$prefix/.complete"
