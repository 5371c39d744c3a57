#!/usr/bin/env bash
# Shared set-up for ./play, ./test, ./bench and ./soak: installs the Debian
# packages a build needs when they are missing, then configures and builds.
#   tools/setup.sh [--game] [--target NAME]... BUILD_DIR [cmake options...]
# --game asks only for what the game needs to build and run, and builds only
# the game and its content; without it every package is asked for and every
# target built, or only the targets named with --target. It says what it is doing at each step, so a first run (minutes
# of installing and building) is never a silent pause, and says nothing when
# there is nothing to do.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

game_only=0
if [ "${1:-}" = "--game" ]; then
  game_only=1
  shift
fi
only=()
while [ "${1:-}" = "--target" ]; do
  only+=(--target "$2")
  shift 2
done

# Each package and what needs it: first what the game needs to build and
# run, then what only the tests, benchmarks and fuzzing need.
game_packages=(
  build-essential                 # the compiler and make
  cmake                           # the build
  libsdl2-dev libsdl2-image-dev   # window, drawing, JPEG pictures
  libpng-dev                      # PNG pictures, decoded straight into the canvas format
  libsdl2-ttf-dev                 # text
  libicu-dev                      # line breaking by language (Japanese between phrases)
  libsdl2-mixer-dev               # music and sound effects
  libsqlite3-dev                  # the saved state
  libtinyxml2-dev                 # property lists
  nlohmann-json3-dev              # the headless dumps and the tests that read them
  librsvg2-bin                    # the content's pictures (rsvg-convert)
  lame                            # the content's sounds (MP3 with a gapless header)
  fonts-motoya-l-maruberi         # the game's font (rounded gothic)
  fonts-comfortaa                 # the English letters (rounded Latin), in the game and its pictures
  python3                         # the content generators
  ccache                          # rebuilds reuse what an earlier build compiled
)
developer_packages=(
  libgtest-dev                    # the tests
  openjdk-17-jdk-headless         # the JNI host's test: jni.h, libjvm and javac
  libbenchmark-dev                # ./bench
  clang libclang-rt-14-dev        # the fuzz targets (libFuzzer), ./fuzz and ./test
  fonts-ipafont-gothic            # the fixed font of the engine's own render tests
  appstream                       # the tests validate the desktop metainfo
  desktop-file-utils              # the tests validate the desktop entry
  groff-base                      # the tests check the manual page
  xvfb xauth xdotool x11-utils    # the window test: a virtual display, keys, window geometry
  xfonts-base                     # the font of SDL's message box on that display
  imagemagick fonts-dejavu-core   # tools/tour-sheet, the README's contact sheet of the tour
  xvfb xauth xdotool              # ./bench measures the window at rest under a virtual display
)
packages=("${game_packages[@]}")
((game_only)) || packages+=("${developer_packages[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: some Debian packages are missing; install them with:" >&2
    echo "sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing missing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Wait for another package manager run (an unattended upgrade) to finish
  # instead of failing at once.
  apt_get=(apt-get -o DPkg::Lock::Timeout=600)
  echo "setup: updating the package lists (waits up to 10 minutes if another install is running)"
  "${apt_get[@]}" update -q
  echo "setup: installing (this can take a few minutes)"
  "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
  echo "setup: packages installed"
fi

build=$1
shift
jobs=${POMEREL_JOBS:-$(nproc)}  # POMEREL_JOBS caps the parallel jobs on a shared machine
options=(-DCMAKE_BUILD_TYPE="${POMEREL_BUILD_TYPE:-RelWithDebInfo}" "$@")
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the checkout are hashed relative to it, so a second checkout
  # of the same commit reuses the first one's objects.
  export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
fi

# Configures only when the build folder is new or one of the options differs
# from what its cache holds; the build itself configures again when a CMake
# file changed.
configured() {
  local cache="$here/$build/CMakeCache.txt" option name value
  [ -f "$cache" ] || return 1
  for option in "${options[@]}"; do
    option=${option#-D}
    awk -v name="${option%%=*}" -v value="${option#*=}" '
      { at = index($0, "="); key = substr($0, 1, at - 1); sub(/:.*/, "", key) }
      at && key == name && substr($0, at + 1) == value { found = 1 }
      END { exit !found }' "$cache" || return 1
  done
}
if ! configured; then
  echo "setup: configuring $build"
  cmake -S "$here" -B "$here/$build" "${options[@]}" >/dev/null
fi

targets=("${only[@]}")
((game_only)) && targets=(--target pomerel content)
# Make's "Built target" lines say nothing happened; the first line of real
# work brings the heading, so a build with nothing to do prints nothing.
cmake --build "$here/$build" -j "$jobs" "${targets[@]}" |
  awk -v heading="setup: building $build with $jobs jobs" '
    /^\[ *[0-9]+%\] Built target |^Consolidate compiler generated dependencies/ { next }
    !shown { print heading; shown = 1 }
    { print; fflush() }'
