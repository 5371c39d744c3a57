#!/usr/bin/env bash
# Shared set-up for ./play, ./test and ./bench: installs the Debian packages
# the build needs when they are missing, then configures and builds.
#   tools/setup.sh BUILD_DIR [cmake options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libtinyxml2-dev libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox libsox-fmt-mp3 lame fonts-ipafont-gothic python3
  openjdk-17-jdk-headless
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing missing Debian packages: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these packages are needed; run as root or install them with apt-get" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build=$1
shift
jobs=$(nproc)
cmake -S "$here" -B "$here/$build" -DCMAKE_BUILD_TYPE="${POMEREL_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$here/$build" -j "$jobs"
