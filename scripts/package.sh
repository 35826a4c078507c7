#!/usr/bin/env bash
# scripts/package.sh [test]: builds the Debian package build/package/tessera_VERSION_ARCH.deb
# (the game, its assets, desktop entry, icons, metainfo and manual page) and checks it with
# lintian; with "test", then runs the package's test on it (tests/package/deb_test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-}"
if [ -n "$mode" ] && [ "$mode" != test ]; then
  echo "usage: ./package [test]" >&2
  exit 2
fi

# dpkg-dev: dpkg-shlibdeps and dpkg-buildflags; the rest check the result.
scripts/setup.sh dpkg-dev lintian desktop-file-utils

# Debian's compiler and linker flags, hardening included, as lintian expects of a package.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake --preset package \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build/package
rm -f build/package/tessera_*.deb
(cd build/package && cpack -G DEB >/dev/null)
deb="$(ls build/package/tessera_*.deb)"
echo "tessera: built $deb"

# Every finding is shown, down to the informational and pedantic ones; an error fails the package.
lintian --fail-on error --display-info --pedantic "$deb"

if [ "$mode" = test ]; then
  ctest --test-dir build/package --output-on-failure --timeout 300
fi
