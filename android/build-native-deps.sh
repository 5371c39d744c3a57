#!/usr/bin/env bash
# Builds the libraries libpomerel.so links against, for each Android ABI the
# app ships, and installs each ABI's into DEPS/<abi>/, the folder the app
# module's pomerel.nativeDeps names (docs/android.md). SDL2 is a shared
# library (SDL's activity loads libSDL2.so itself); the others are static and
# end up inside libpomerel.so. Run once, and again for new versions.
#
#   android/build-native-deps.sh NDK SOURCES DEPS
#
# NDK is the Android NDK (26.1 or later); SOURCES holds the unpacked source
# releases: SDL2-2.30.*, SDL2_image-2.8.*, SDL2_ttf-2.22.*, SDL2_mixer-2.8.*,
# libpng-1.6.*, icu (ICU4C 74, icu4c-74_2-src.tgz unpacks as icu/),
# sqlite-amalgamation-*, tinyxml2-*, json-3.11.* (nlohmann's). CMake 3.25 or
# later, make and a C++ compiler for this machine (ICU builds its data with
# tools of its own, made here first) must be on PATH.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 NDK SOURCES DEPS" >&2
  exit 2
fi
ndk=$(cd "$1" && pwd)
sources=$(cd "$2" && pwd)
mkdir -p "$3"
deps=$(cd "$3" && pwd)
abis=(arm64-v8a armeabi-v7a x86_64)
platform=21  # the app's minSdk
jobs=${POMEREL_JOBS:-$(nproc)}

# The one unpacked source folder matching a pattern.
source_of() {
  # shellcheck disable=SC2206  # the pattern is meant to expand
  local found=("$sources"/$1)
  if [ ${#found[@]} -ne 1 ] || [ ! -d "${found[0]}" ]; then
    echo "$0: need exactly one folder $1 in $sources" >&2
    exit 1
  fi
  echo "${found[0]}"
}
sdl=$(source_of 'SDL2-2.*')
sdl_image=$(source_of 'SDL2_image-2.*')
sdl_ttf=$(source_of 'SDL2_ttf-2.*')
sdl_mixer=$(source_of 'SDL2_mixer-2.*')
libpng=$(source_of 'libpng-1.6.*')
icu=$(source_of 'icu')
sqlite=$(source_of 'sqlite-amalgamation-*')
tinyxml2=$(source_of 'tinyxml2-*')
json=$(source_of 'json-3.*')

tools=$ndk/toolchains/llvm/prebuilt/linux-x86_64/bin

# ICU cross-builds from a build for this machine, whose tools make the data.
icu_host=$deps/.build/icu-host
if [ ! -x "$icu_host/bin/icupkg" ]; then
  mkdir -p "$icu_host"
  (cd "$icu_host" && sh "$icu/source/runConfigureICU" Linux --disable-tests --disable-samples && make -j "$jobs")
fi

# One CMake project built and installed for the ABI of the loop below.
build() {  # NAME SOURCE CMAKE-OPTIONS...
  local name=$1 from=$2
  shift 2
  cmake -S "$from" -B "$work/$name" "${android[@]}" "$@"
  cmake --build "$work/$name" -j "$jobs"
  cmake --install "$work/$name"
}

for abi in "${abis[@]}"; do
  prefix=$deps/$abi
  work=$deps/.build/$abi
  mkdir -p "$prefix" "$work"
  echo "== $abi into $prefix"
  android=(-DCMAKE_TOOLCHAIN_FILE="$ndk/build/cmake/android.toolchain.cmake" -DANDROID_ABI="$abi"
           -DANDROID_PLATFORM="$platform" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
           -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
  build SDL2 "$sdl" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  # PNG pictures, MP3 sounds and a TrueType font: the formats the content uses, with the
  # decoders each library carries (stb_image, minimp3, the vendored FreeType and HarfBuzz).
  build SDL2_image "$sdl_image" -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  build SDL2_ttf "$sdl_ttf" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=ON
  build SDL2_mixer "$sdl_mixer" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON \
    -DSDL2MIXER_MP3_MINIMP3=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF
  build tinyxml2 "$tinyxml2" -DBUILD_SHARED_LIBS=OFF -Dtinyxml2_BUILD_TESTING=OFF
  build json "$json" -DJSON_BuildTests=OFF
  # The pictures' reader for the engine's own PNG work; zlib is the system's.
  build libpng "$libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  case $abi in
    arm64-v8a) target=aarch64-linux-android$platform host=aarch64-linux-android ;;
    armeabi-v7a) target=armv7a-linux-androideabi$platform host=arm-linux-androideabi ;;
    x86_64) target=x86_64-linux-android$platform host=x86_64-linux-android ;;
  esac
  # ICU (the line breaking by language), static, its data linked in as libicudata.a.
  mkdir -p "$work/icu"
  (cd "$work/icu" &&
    CC="$tools/$target-clang" CXX="$tools/$target-clang++" AR="$tools/llvm-ar" RANLIB="$tools/llvm-ranlib" \
    CFLAGS="-O2 -fPIC" CXXFLAGS="-O2 -fPIC" \
    sh "$icu/source/configure" --host="$host" --with-cross-build="$icu_host" --prefix="$prefix" \
      --enable-static --disable-shared --with-data-packaging=static --disable-tests --disable-samples &&
    make -j "$jobs" && make install)
  # SQLite's amalgamation is one C file: compiled and archived by hand.
  mkdir -p "$prefix/include" "$prefix/lib"
  "$tools/$target-clang" -O2 -fPIC -DSQLITE_THREADSAFE=1 -c "$sqlite/sqlite3.c" -o "$work/sqlite3.o"
  "$tools/llvm-ar" rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$sqlite/sqlite3.h" "$prefix/include/"
done
echo "== done: pomerel.nativeDeps=$deps"
