#!/usr/bin/env bash
# tests/package/deb_test.sh DEB VERSION ARCH SOURCE_DIR: checks the built Debian package the way
# a player gets it: its control fields and declared dependencies, its file list, and the program
# unpacked into a throw-away folder, which must start and find its assets beside itself.
# Registered with ctest in the "package" preset's build; ./package test runs it.
set -euo pipefail
deb="$1" version="$2" arch="$3" source_dir="$4"

if [ ! -f "$deb" ]; then
  echo "no package $deb: ./package builds it (./package test builds and tests it)" >&2
  exit 1
fi

passed=0 failed=0
check() {  # check NAME COMMAND...: one line per check, the command's output only on failure
  local name="$1" out
  shift
  if out="$("$@" 2>&1)"; then
    passed=$((passed + 1))
    echo "ok - $name"
  else
    failed=$((failed + 1))
    echo "not ok - $name"
    [ -z "$out" ] || sed 's/^/    /' <<<"$out"
  fi
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
contents="$(dpkg-deb --contents "$deb")"
program="$root/usr/games/tessera"

field_is() {  # field_is FIELD VALUE
  local got
  got="$(dpkg-deb --field "$deb" "$1")"
  [ "$got" = "$2" ] || { echo "$1: '$got', expected '$2'"; return 1; }
}
check "Package is tessera" field_is Package tessera
check "Version is the project's" field_is Version "$version"
check "Architecture is dpkg's" field_is Architecture "$arch"
check "Section is games" field_is Section games

# A player's apt-get pulls in what the program loads: the SDL libraries, pugixml, and the fonts,
# which it opens by path rather than links.
depends="$(dpkg-deb --field "$deb" Depends)"
# One package name a line, without versions or alternatives' bars.
depends_names="$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/^ *//; s/ *$//' | sed '/^$/d')"
declares() {  # declares PACKAGE...
  local p missing=()
  for p in "$@"; do
    grep -qxF "$p" <<<"$depends_names" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] || { echo "Depends: $depends"; echo "missing: ${missing[*]}"; return 1; }
}
check "Depends names the libraries and fonts" declares libc6 libstdc++6 libsdl2-2.0-0 \
  libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpugixml1v5 fonts-noto-cjk

# Fault guarded: a library linked later but not declared, so the installed game does not start.
needed_declared() {
  local lib file pkg bad=0
  for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    file="$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')"
    [ -n "$file" ] || { echo "$lib: not on this machine"; bad=1; continue; }
    pkg="$(dpkg -S "$(readlink -f "$file")" 2>/dev/null | head -1 | cut -d: -f1)" ||
      pkg="$(dpkg -S "$file" | head -1 | cut -d: -f1)"
    grep -qxF "$pkg" <<<"$depends_names" || { echo "$lib ($pkg) is not in Depends"; bad=1; }
  done
  return $bad
}
check "every library the program links is declared" needed_declared

lists() {  # lists PATH: the package holds PATH
  grep -q " \./${1}\$" <<<"$contents" || { echo "no ./$1 in the package"; return 1; }
}
for path in \
  usr/games/tessera \
  usr/share/tessera/Resources/Xml/stageInfo.xml \
  usr/share/tessera/Resources/Text/main.tsv \
  usr/share/tessera/Resources/Sound/bgm_Main.wav \
  usr/share/tessera/Resources/Atlas/normal.png \
  usr/share/tessera/demo/demo.script \
  usr/share/applications/tessera.desktop \
  usr/share/metainfo/io.github.tessera_game.tessera.metainfo.xml \
  usr/share/icons/hicolor/64x64/apps/tessera.png \
  usr/share/icons/hicolor/256x256/apps/tessera.png \
  usr/share/man/man6/tessera.6.gz \
  usr/share/doc/tessera/copyright \
  usr/share/doc/tessera/changelog.gz; do
  check "holds /$path" lists "$path"
done

only_its_own() {  # every file root's and under /usr; no sources, no second copy of the icons
  local bad
  bad="$(awk '$2 != "root/root" || ($6 != "./" && $6 !~ /^\.\/usr\//) || $6 ~ /^\.\/usr\/local\// ||
              $6 ~ /share\/tessera\/(src|Resources\/Art\/icon)\// { print }' <<<"$contents")"
  [ -z "$bad" ] || { echo "$bad"; return 1; }
}
check "every file is root's, under /usr, and game data" only_its_own

stripped() {
  ! readelf -S "$program" | grep -E '\.(debug_info|symtab|comment)\b'
}
check "the program is stripped" stripped
# A package's program must not reach into the checkout it was built from.
check "the program names no build path" bash -c '! grep -q -a -F "$1" "$2"' _ "$source_dir" "$program"

version_line() {
  local got
  got="$("$program" --version)"
  [ "$got" = "tessera $version" ] || { echo "--version: '$got'"; return 1; }
}
check "the unpacked program tells its version" version_line

# Runs the unpacked program headless, its data and config in the scratch folder.
run_unpacked() {  # run_unpacked PROGRAM SHOT
  printf 'scene\nscreenshot %s\nquit\n' "$2" |
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" \
      XDG_CONFIG_HOME="$scratch/config" "$1" --headless --screen 270x480 \
      --save-dir "$scratch/save" --cloud-dir "$scratch/cloud"
}
starts() {
  local out
  out="$(run_unpacked "$program" "$scratch/shot.png")" || { echo "$out"; return 1; }
  grep -q '"scene":"Main"' <<<"$out" || { echo "$out"; return 1; }
  [ -s "$scratch/shot.png" ] || { echo "no screenshot"; return 1; }
}
check "the unpacked program starts on the main screen" starts

# Fault guarded: a program that reads another copy of the assets (the system's, the checkout's)
# passes the run above but breaks when installed elsewhere. Without its own it must fail.
own_assets_only() {
  mv "$root/usr/share/tessera" "$root/usr/share/tessera-away"
  local code=0
  run_unpacked "$program" "$scratch/shot2.png" >/dev/null 2>&1 || code=$?
  mv "$root/usr/share/tessera-away" "$root/usr/share/tessera"
  [ "$code" -ne 0 ] || { echo "it started without the assets beside it"; return 1; }
}
if [ -d /usr/share/tessera/Resources/Xml ]; then
  echo "skip - the program reads only its own assets (tessera is installed on this machine)"
else
  check "the unpacked program reads the assets beside it, no others" own_assets_only
fi

desktop_entry() {
  local entry="$root/usr/share/applications/tessera.desktop" exec icon size
  exec="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  # A menu runs Exec from PATH, which has /usr/games on Debian, and finds Icon in the theme.
  [ -x "$root/usr/games/$exec" ] || { echo "Exec=$exec is not in /usr/games"; return 1; }
  for size in 64 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] ||
      { echo "Icon=$icon has no ${size}x${size} picture"; return 1; }
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry"
  fi
}
check "the desktop entry starts the packaged program with its icon" desktop_entry
if command -v appstreamcli >/dev/null; then
  check "the metainfo passes appstreamcli" appstreamcli validate --no-net --strict \
    "$root/usr/share/metainfo/io.github.tessera_game.tessera.metainfo.xml"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
