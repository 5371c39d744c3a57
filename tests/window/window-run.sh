#!/usr/bin/env bash
# The game in a real window on a virtual X display without a window manager
# (xvfb-run): the window's icon, a refused second copy's message box, and the
# window reopening where it was left at its size, F11 there and back
# included (without a window manager nothing else gives the size back).
# Skipped (exit 77) when the virtual display or its tools are not installed.
#   window-run.sh POMEREL_EXECUTABLE RESOURCES_DIR
set -euo pipefail
exe=$1
resources=$2
for tool in xvfb-run xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -d /usr/share/fonts/X11/misc ] || { echo "skipped: xfonts-base (the message box's font) is not installed"; exit 77; }

if [ -z "${POMEREL_WINDOW_RUN_INSIDE:-}" ]; then
  export POMEREL_WINDOW_RUN_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash ${POMEREL_WINDOW_TRACE:+-x} "$0" "$@"
fi

unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pomerel-window-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The ids of the top windows named Pomerel (the game's, a message box's).
windows() { xwininfo -root -tree | awk '/^ +0x[0-9a-f]+ "Pomerel"/ {print $1}'; }
# Waits up to 20 s for a Pomerel window other than the ones given; prints it.
wait_window() {
  local tries=0 found
  while :; do
    found=$(windows | grep -vxF -e "${1:-none}" | head -1 || true)
    [ -z "$found" ] || { echo "$found"; return 0; }
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || return 1
    sleep 0.1
  done
}
geometry() { xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width/ {w=$2} /Height/ {h=$2} END {print x "," y " " w "x" h}'; }
# Waits up to 10 s for the window to show `want`.
wait_geometry() {
  local window=$1 want=$2 tries=0
  until [ "$(geometry "$window")" = "$want" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || return 1
    sleep 0.1
  done
}
key() { xdotool windowfocus --sync "$1" 2>/dev/null || true; xdotool key --clearmodifiers "$2" 2>/dev/null || true; }
# Waits up to 20 s for a process to end and sets `code` to its exit code.
finish() {
  local tries=0
  while kill -0 "$1" 2>/dev/null && [ "$tries" -le 200 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null || true
  code=0
  wait "$1" || code=$?
}

data="$scratch/data"
"$exe" --resources "$resources" --data-dir "$data" 2>"$scratch/first.txt" &
first=$!
pids+=("$first")
game=$(wait_window) || { fail "no window opened: $(cat "$scratch/first.txt")"; exit 1; }
# (Read whole: grep -q would leave xprop writing into a closed pipe.)
has_icon() { [[ "$(xprop -id "$game" _NET_WM_ICON 2>/dev/null)" == *"Icon (64 x 64)"* ]]; }
tries=0
until has_icon || [ "$tries" -ge 50 ]; do tries=$((tries + 1)); sleep 0.1; done
has_icon || fail "the window has no icon"

# A second copy on the same data folder: refused, with a box that says so.
"$exe" --resources "$resources" --data-dir "$data" 2>"$scratch/second.txt" &
second=$!
pids+=("$second")
if box=$(wait_window "$game"); then
  key "$box" Return
else
  fail "the refused copy showed no message box"
fi
finish "$second"
[ "$code" -eq 1 ] || fail "the second copy exited with $code, not 1"
grep -q "is already using" "$scratch/second.txt" || fail "the second copy did not say why: $(cat "$scratch/second.txt")"

# Moved and resized by the player, ended (F6 stands for the host's end).
xdotool windowsize "$game" 500 700
xdotool windowmove "$game" 50 30
wait_geometry "$game" "50,30 500x700" || fail "the window did not move: $(geometry "$game")"
sleep 0.5  # the game reads its events every frame
key "$game" F6
finish "$first"
[ "$code" -eq 0 ] || fail "the game exited with $code: $(cat "$scratch/first.txt")"

# It reopens there. F11, and the game ends fullscreen: the size kept is still
# the windowed one (a bare X server ignores the fullscreen request, while
# SDL reports the screen's size).
run_again() {  # run_again NAME: starts the game, sets `game` and `pid`
  "$exe" --resources "$resources" --data-dir "$data" 2>"$scratch/$1.txt" &
  pid=$!
  pids+=("$pid")
  game=$(wait_window) || { fail "$1: no window opened: $(cat "$scratch/$1.txt")"; exit 1; }
}
end_game() {  # end_game NAME
  sleep 0.5
  key "$game" F6
  finish "$pid"
  [ "$code" -eq 0 ] || fail "$1: the game exited with $code: $(cat "$scratch/$1.txt")"
}
run_again third
wait_geometry "$game" "50,30 500x700" || fail "reopened at $(geometry "$game"), not 50,30 500x700"
sleep 0.5
key "$game" F11
end_game third
grep -q '"windowFullscreen": true' "$data/settings.json" || fail "F11 is not kept: $(cat "$data/settings.json")"
grep -q '"windowWidth": 500' "$data/settings.json" || fail "the fullscreen size was kept: $(cat "$data/settings.json")"

# Started fullscreen, F11 leaves it for the last windowed size and place.
run_again fourth
sleep 0.5
key "$game" F11
wait_geometry "$game" "50,30 500x700" || fail "left fullscreen at $(geometry "$game"), not 50,30 500x700"
end_game fourth
grep -q '"windowFullscreen": false' "$data/settings.json" || fail "still fullscreen: $(cat "$data/settings.json")"
grep -q '"windowWidth": 500' "$data/settings.json" || fail "settings.json: $(cat "$data/settings.json")"
grep -q '"windowX": 50' "$data/settings.json" || fail "settings.json: $(cat "$data/settings.json")"

[ "$failures" -eq 0 ] && echo "the window keeps its place, its icon and its message box"
exit $((failures > 0))
