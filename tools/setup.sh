#!/usr/bin/env bash
# Shared set-up for ./play, ./test and ./bench: installs the Debian packages
# the build needs when they are missing, then configures and builds.
#   tools/setup.sh BUILD_DIR [cmake options...]
# It says what it is doing at each step, so a first run (a minute or more of
# installing and building) is never a silent pause.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# Each package and what needs it.
packages=(
  build-essential                 # the compiler and make
  cmake                           # the build
  libsdl2-dev libsdl2-image-dev   # window, drawing, PNG and JPEG pictures
  libsdl2-ttf-dev                 # text
  libicu-dev                      # line breaking by language (Japanese between phrases)
  libsdl2-mixer-dev               # music and sound effects
  libsqlite3-dev                  # the saved state
  libtinyxml2-dev                 # property lists
  nlohmann-json3-dev              # the headless dumps and the tests that read them
  libgtest-dev                    # the tests
  openjdk-17-jdk-headless         # the JNI host's test: jni.h, libjvm and javac
  libbenchmark-dev                # ./bench
  clang libclang-rt-14-dev        # the fuzz targets (libFuzzer), ./fuzz and ./test
  librsvg2-bin                    # the content's pictures (rsvg-convert)
  lame                            # the content's sounds (MP3 with a gapless header)
  fonts-motoya-l-maruberi         # the game's font (rounded gothic)
  fonts-ipafont-gothic            # the fixed font of the engine's own render tests
  python3                         # the content generators
  appstream                       # the tests validate the desktop metainfo
  imagemagick fonts-dejavu-core   # tools/tour-sheet, the README's contact sheet of the tour
  ccache                          # rebuilds reuse what an earlier build compiled
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup: run this again as root, or install them: sudo apt-get install ${missing[*]}" >&2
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
echo "setup: configuring $build"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the checkout are hashed relative to it, so a second checkout
  # of the same commit reuses the first one's objects.
  export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
fi
cmake -S "$here" -B "$here/$build" -DCMAKE_BUILD_TYPE="${POMEREL_BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "$@" >/dev/null
echo "setup: building $build with $jobs jobs"
cmake --build "$here/$build" -j "$jobs"
