#!/usr/bin/env bash
# Measures what the game costs while a player just watches, in a real window
# under a virtual display (Xvfb, no graphics card, a 1280 × 1024 screen):
# the share of one core on the title (its start sign breathing), on the main
# scene (the creature walking, the foods drifting) and with a dialog (the
# menu) over the main scene, the peak memory, and the time to the first frame
# shown; once at the window's default size (scaled) and once at 640 × 960
# (1:1). Prints one line a figure with its goal; says it skipped when
# xvfb-run or xdotool is missing.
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
sed -n '1,/^shot 09_story_first_page.png/p' "$here/tests/scripts/tour.txt" | grep -v '^\(shot\|tree\|store\|host\) ' >"$work/prepare.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --script "$work/prepare.txt" --data-dir "$work/data" \
  --resources "$resources" --seed 7 >/dev/null 2>&1

cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -euo pipefail
game=$1 resources=$2 data=$3 seconds=$4 label=$5
shift 5
ticks=$(getconf CLK_TCK)
SDL_AUDIODRIVER=dummy "$game" --resources "$resources" --data-dir "$data" --seed 7 --mute --report-startup "$@" \
  >/dev/null 2>"$data/../stderr-$label.txt" &
pid=$!
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {  # name goal
  local before after
  before=$(cpu)
  sleep "$seconds"
  after=$(cpu)
  awk -v name="$1" -v goal="$2" -v label="$label" -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" \
    'BEGIN { share = 100 * t / hz / s;
             printf "window idle %-7s %-22s %5.1f %% of a core   goal at most %s %%: %s\n", label, name, share, goal,
                    share <= goal ? "met" : "NOT met" }'
}
sleep 4  # start-up and the title's quiet start, after which the sign breathes
sed -n 's/.*first frame shown \([0-9.]*\) ms after start.*/\1/p' "$data/../stderr-$label.txt" | head -1 |
  awk -v label="$label" '{ printf "window idle %-7s %-22s %5.0f ms           goal at most 100 ms: %s\n", label,
                                  "start to first frame", $1, $1 <= 100 ? "met" : "NOT met" }'
measure "title" 2
window=$(xdotool search --sync --onlyvisible --name Pomerel | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 3 / 8)) click 1
sleep 4  # the fade into the main scene
measure "main scene" 6
# The menu button sits at design (320, 200), the bottom row.
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 760 / 960)) click 1
sleep 2  # the menu opens over the main scene
measure "menu over main scene" 6
awk -v label="$label" '/^VmHWM/ { mb = $2 / 1024;
  printf "window idle %-7s %-22s %5.1f MB           goal at most 80 MB: %s\n", label, "peak memory", mb,
         mb <= 80 ? "met" : "NOT met" }' "/proc/$pid/status"
echo "window idle $label: the window is ${WIDTH} x ${HEIGHT}"
kill "$pid"
wait "$pid" 2>/dev/null || true
INSIDE
chmod +x "$work/inside.sh"
screen="-screen 0 ${POMEREL_IDLE_SCREEN:-1280x1024}x24"
for label in scaled 1:1; do
  rm -rf "$work/run" && mkdir -p "$work/run" && cp -r "$work/data" "$work/run/data"
  if [ "$label" = "1:1" ]; then
    # The window the player last left at the canvas's own size.
    cat >"$work/run/data/settings.json" <<'JSON'
{"musicVolume": 1.0, "effectsVolume": 1.0, "muted": true, "reducedFlashing": false, "windowWidth": 640, "windowHeight": 960}
JSON
  fi
  xvfb-run -a -s "$screen" "$work/inside.sh" "$game" "$resources" "$work/run/data" "$seconds" "$label" "$@"
done
