#!/usr/bin/env bash
# tools/setup.sh run by a user without root on a machine that lacks packages:
# it must stop before building anything and print the one line to run,
# `sudo apt-get install …`, asking only for the game's packages with --game
# and for the developers' too without it. dpkg-query and id are stand-ins on
# PATH in a folder of the test's own.
#   missing-packages.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pomerel-setup-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' > "$scratch/bin/dpkg-query"          # nothing is installed
printf '#!/bin/sh\necho 1000\n' > "$scratch/bin/id"                # not root
chmod +x "$scratch/bin/dpkg-query" "$scratch/bin/id"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

check() {  # check MODE [setup arguments...]
  local mode=$1 code=0
  shift
  PATH="$scratch/bin:$PATH" bash "$source_dir/tools/setup.sh" "$@" "build-never-made" \
    > "$scratch/out" 2> "$scratch/err" || code=$?
  [ "$code" -eq 1 ] || fail "$mode: exit code $code, not 1"
  [ ! -e "$source_dir/build-never-made" ] || fail "$mode: a build folder was made"
  [ ! -s "$scratch/out" ] || fail "$mode: printed on standard output: $(cat "$scratch/out")"
  local lines
  lines=$(grep -c '^sudo apt-get install ' "$scratch/err" || true)
  [ "$lines" -eq 1 ] || fail "$mode: $lines 'sudo apt-get install' lines in: $(cat "$scratch/err")"
  grep -q 'as root' "$scratch/err" && fail "$mode: asks to be run again as root"
  install_line=$(grep '^sudo apt-get install ' "$scratch/err" || true)
  for package in libsdl2-dev lame fonts-motoya-l-maruberi; do
    [[ " $install_line " == *" $package "* ]] || fail "$mode: $package is not asked for"
  done
}

check game --game
for package in libgtest-dev openjdk-17-jdk-headless clang libbenchmark-dev; do
  [[ " $install_line " != *" $package "* ]] || fail "game: $package is asked for, the game does not need it"
done
check everything
for package in libgtest-dev openjdk-17-jdk-headless clang desktop-file-utils; do
  [[ " $install_line " == *" $package "* ]] || fail "everything: $package is not asked for"
done
[ "$failures" -eq 0 ] && echo "setup asks for the packages in one line"
exit $((failures > 0))
