#!/usr/bin/env bash
# Installs the built game into temporary prefixes in both install layouts and
# plays a short headless run from each install, then moves the install and
# plays again (the content is found from the executable's own folder):
#   usual:  bin/pomerel, share/pomerel/Resources
#   Debian games: games/pomerel, share/games/pomerel/Resources
#           (-DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games)
# In both, what desktops look for lies below share/: the desktop entry, the
# metainfo, the icons and the manual page; the licences, README and CHANGELOG
# in share/doc/pomerel/. The validators check the installed files when they
# are there. ./test runs this after the tests, on build/; the games layout is
# configured in build-games/ (its objects come from the compiler cache).
#   tests/install/check-install.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${POMEREL_JOBS:-$(nproc)}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pomerel-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "install: FAIL: $*"; failures=$((failures + 1)); }
need() { [ -e "$1" ] || fail "$2 is missing: ${1#"$scratch"/}"; }

# The same compiler settings as build/, so the second layout's objects are
# the compiler cache's.
cached=()
if command -v ccache >/dev/null; then
  cached=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$here/build/CMakeCache.txt")
werror=$(sed -n 's/^POMEREL_WERROR:BOOL=//p' "$here/build/CMakeCache.txt")
echo "install: configuring and building build-games (Debian's games layout)"
cmake -S "$here" -B "$here/build-games" -DCMAKE_BUILD_TYPE="${build_type:-RelWithDebInfo}" \
  -DPOMEREL_WERROR="${werror:-OFF}" -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
  -DPOMEREL_CONTENT=OFF -DPOMEREL_RESOURCES_DIR="$here/build/Resources" "${cached[@]}" >/dev/null
cmake --build "$here/build-games" -j "$jobs" --target pomerel desktop_icons >"$scratch/build-games.log" 2>&1 ||
  { cat "$scratch/build-games.log"; exit 1; }

# A few seconds of a first run from the install, with no --resources: the
# title, the first tap, a tree dump that shows the opening, no missing content.
play() {  # play WHAT EXECUTABLE
  local what=$1 exe=$2 data="$scratch/data-$RANDOM" code=0
  printf 'wait 3.5\ntap 320 600\nwait 1\ntree %s\nquit\n' "$scratch/tree.json" >"$scratch/script.txt"
  rm -f "$scratch/tree.json"
  timeout 120 "$exe" --headless --data-dir "$data" --seed 1 --clock 1780000000 --script "$scratch/script.txt" \
    >/dev/null 2>"$scratch/stderr.txt" || code=$?
  [ "$code" -eq 0 ] || fail "$what: the run exited with $code: $(cat "$scratch/stderr.txt")"
  grep -q '"NarrationLayer"' "$scratch/tree.json" 2>/dev/null || fail "$what: the opening narration is not in the tree"
  if grep -qiE 'missing|cannot' "$scratch/stderr.txt"; then fail "$what: $(cat "$scratch/stderr.txt")"; fi
  rm -rf "$data"
}

check_layout() {  # check_layout NAME BUILD_DIR BINDIR DATADIR
  local name=$1 build=$2 bindir=$3 datadir=$4
  local prefix="$scratch/$name/usr"
  echo "install: $name layout ($bindir/, $datadir/pomerel/) into a temporary prefix"
  cmake --install "$build" --prefix "$prefix" >"$scratch/install-$name.log" || { cat "$scratch/install-$name.log"; exit 1; }
  local content="$prefix/$datadir/pomerel/Resources"
  need "$prefix/$bindir/pomerel" "the executable"
  need "$content/Lists/Storys.plist" "the content"
  need "$content/fonts/arial.ttf" "the font"
  need "$content/fonts/LICENSE-MotoyaLMaruberi.txt" "the font's licence"
  need "$content/fonts/latin.ttf" "the Latin font"
  need "$content/fonts/LICENSE-Comfortaa.txt" "the Latin font's licence"
  need "$content/window-icon.png" "the window icon"
  need "$prefix/share/applications/pomerel.desktop" "the desktop entry"
  need "$prefix/share/metainfo/com.kestwick.pomerel.metainfo.xml" "the metainfo"
  need "$prefix/share/icons/hicolor/scalable/apps/pomerel.svg" "the icon"
  need "$prefix/share/icons/hicolor/48x48/apps/pomerel.png" "the 48 px icon"
  need "$prefix/share/man/man6/pomerel.6" "the manual page"
  for doc in LICENSE COPYING.md README.md CHANGELOG.md LICENSES/MIT.txt LICENSES/CC-BY-4.0.txt LICENSES/Apache-2.0.txt; do
    need "$prefix/share/doc/pomerel/$doc" "share/doc/pomerel/$doc"
  done
  if [ "$datadir" != share ]; then
    for stray in applications metainfo icons man doc; do
      [ ! -e "$prefix/$datadir/$stray" ] || fail "$name: $datadir/$stray is where no desktop looks"
    done
  fi
  grep -qF "/$datadir/pomerel/Resources" "$prefix/share/man/man6/pomerel.6" ||
    fail "$name: the manual page does not name the content folder"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/pomerel.desktop" || fail "$name: desktop-file-validate"
  fi
  if command -v appstreamcli >/dev/null; then
    # Pedantic and clean, but for the one note of Debian 12's AppStream
    # (0.16), which does not know AppStream 1.0's <developer> with its id yet.
    if ! appstreamcli validate --pedantic --no-net --no-color "$prefix/share/metainfo/com.kestwick.pomerel.metainfo.xml" \
      >"$scratch/appstream.txt" 2>&1 ||
      grep -vE '^$|Validation was successful|unknown-tag developer$' "$scratch/appstream.txt" | grep -q .; then
      fail "$name: appstreamcli: $(cat "$scratch/appstream.txt")"
    fi
  fi
  play "$name" "$prefix/$bindir/pomerel"
  # A staged install moved into place: the content is found from the executable.
  mv "$scratch/$name" "$scratch/$name-moved"
  play "$name, moved" "$scratch/$name-moved/usr/$bindir/pomerel"
}

check_layout usual "$here/build" bin share
check_layout games "$here/build-games" games share/games
[ "$failures" -eq 0 ] && echo "install: both layouts install and play"
exit $((failures > 0))
