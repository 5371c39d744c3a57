#!/usr/bin/env bash
# Measures what the game costs while a player just watches: the share of one
# core and the peak memory of a window run, on the title and on the main
# scene, under a virtual display (Xvfb, no graphics card). Prints one line a
# screen; says it skipped when xvfb-run or xdotool is missing.
#
#   tools/window-idle.sh build/pomerel build/Resources [game flags...]
set -euo pipefail
game=${1:?usage: window-idle.sh POMEREL RESOURCES [FLAGS...]}
resources=${2:?usage: window-idle.sh POMEREL RESOURCES [FLAGS...]}
shift 2
seconds=${POMEREL_IDLE_SECONDS:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "window idle: skipped ($tool is not installed)"; exit 0; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A returning player: the opening and the help pages are behind them, so a
# tap on the title leads straight to the main scene.
sed -n '1,/^shot 09_main.png/p' "$here/tests/scripts/tour.txt" | grep -v '^\(shot\|tree\|store\|host\) ' >"$work/prepare.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --script "$work/prepare.txt" --data-dir "$work/data" \
  --resources "$resources" --seed 7 >/dev/null 2>&1

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
game=$1 resources=$2 data=$3 seconds=$4
shift 4
ticks=$(getconf CLK_TCK)
SDL_AUDIODRIVER=dummy "$game" --resources "$resources" --data-dir "$data" --seed 7 --mute "$@" >/dev/null 2>&1 &
pid=$!
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {  # name
  local before after
  before=$(cpu)
  sleep "$seconds"
  after=$(cpu)
  awk -v name="$1" -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" \
    -v threads="$(awk '/^Threads/ {print $2}' "/proc/$pid/status")" \
    'BEGIN { printf "window idle: %-12s %5.1f %% of a core (%d threads)\n", name, 100 * t / hz / s, threads }'
}
sleep 4  # start-up and the title's quiet start
measure title
window=$(xdotool search --sync --onlyvisible --name Pomerel | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 3 / 8)) click 1
sleep 4  # the fade into the main scene
measure "main scene"
awk '/^VmHWM/ { printf "window idle: peak memory  %5.1f MB\n", $2 / 1024 }' "/proc/$pid/status"
kill "$pid"
wait "$pid" 2>/dev/null || true
INSIDE
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 ${POMEREL_IDLE_SCREEN:-1280x1024}x24" "$work/inside.sh" "$game" "$resources" "$work/data" "$seconds" "$@"
