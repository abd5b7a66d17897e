#!/usr/bin/env bash
# Resident memory of the windowed game over a scripted walk through one level: a virtual X server with Mesa's
# software renderer at 1280×720, the level reached from the menu (New game for Room_1, Continue from a saved game
# for Room_2), then the player walks, turns and crouches in a loop until the time is up. VmRSS is read from /proc
# every few seconds; the samples go to build/memory-<level>.csv and the summary (first, peak, last, and the growth
# from the second minute to the last) to standard output, with where the player ended and the states it went through.
#
#   tools/memory_figures.sh [Room_1|Room_2] [minutes, default 10] [game, default build/app/quietrooms]
set -euo pipefail
cd "$(dirname "$0")/.."
level=${1:-Room_1}
minutes=${2:-10}
game=${3:-build/app/quietrooms}
period=${MEMORY_SAMPLE_SECONDS:-5}
[ -x "$game" ] || { echo "build the game first: $game is missing" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb xauth" >&2; exit 1; }
case "$level" in
Room_1) button=NewGameButton ;;
Room_2) button=ContinueButton ;;
*) echo "level: Room_1 or Room_2" >&2; exit 1 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
if [ "$level" = Room_2 ]; then
    printf '%s' '{"Progress": "{\"GameProgress\":{\"CurrentScene\":\"Room_2\"}}"}' >"$work/data/prefs.json"
fi

# One walking round is 8 s: forward, turn, strafe, back, crouch; repeated until the run's end, then quit.
seconds=$((minutes * 60))
script="$work/walk.jsonl"
start='{"event": "state_entered", "state": "GameLoopState"}'
{
    printf '{"after": {"event": "scene_loaded", "scene": "Menu"}, "delay": 1.0, "type": "click", "name": "%s"}\n' "$button"
    for ((t = 1; t < seconds; t += 8)); do
        printf '{"after": %s, "delay": %d, "type": "key_down", "key": "w"}\n' "$start" "$t"
        printf '{"after": %s, "delay": %d.5, "type": "key_up", "key": "w"}\n' "$start" $((t + 1))
        printf '{"after": %s, "delay": %d, "type": "pointer_delta", "dx": 400, "dy": 0}\n' "$start" $((t + 2))
        printf '{"after": %s, "delay": %d, "type": "key_down", "key": "d"}\n' "$start" $((t + 3))
        printf '{"after": %s, "delay": %d, "type": "key_up", "key": "d"}\n' "$start" $((t + 4))
        printf '{"after": %s, "delay": %d, "type": "key_down", "key": "s"}\n' "$start" $((t + 5))
        printf '{"after": %s, "delay": %d, "type": "key_up", "key": "s"}\n' "$start" $((t + 6))
        printf '{"after": %s, "delay": %d, "type": "key_down", "key": "c"}\n' "$start" $((t + 6))
        printf '{"after": %s, "delay": %d.5, "type": "key_up", "key": "c"}\n' "$start" $((t + 6))
        printf '{"after": %s, "delay": %d, "type": "pointer_delta", "dx": -250, "dy": 0}\n' "$start" $((t + 7))
    done
    printf '{"after": %s, "delay": %d, "type": "quit"}\n' "$start" "$seconds"
} >"$script"

mkdir -p build
samples="build/memory-$level.csv"
echo "seconds,vmrss_kb" >"$samples"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --width 1280 --height 720 --input "$script" \
    --data-dir "$work/data" --trace trace.jsonl >"$work/game.log" 2>&1 &
runner=$!
begun=$(date +%s)
pid=""
while kill -0 "$runner" 2>/dev/null; do
    # xvfb-run starts the game as its child; follow the game itself.
    [ -n "$pid" ] && [ -e "/proc/$pid" ] || pid=$(pgrep -n -f "^$game " -P "$runner" 2>/dev/null || true)
    if [ -n "$pid" ] && [ -r "/proc/$pid/status" ]; then
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$rss" ] && echo "$(($(date +%s) - begun)),$rss" >>"$samples"
    fi
    sleep "$period"
done
wait "$runner" || { echo "the game failed; its log:" >&2; tail -20 "$work/game.log" >&2; exit 1; }
grep -q "\"scene\":\"$level\"" "$work/data/trace.jsonl" || { echo "the run never reached $level" >&2; exit 1; }
python3 - "$work/data/trace.jsonl" <<'EOF'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
states = [event["state"] for event in events if event["event"] == "state_entered"]
quit = [event for event in events if event["event"] == "app_quit"]
print("walk states=" + ",".join(states), "end=" + json.dumps(quit[-1] if quit else None))
EOF

awk -F, -v level="$level" 'NR > 1 {
        n++; t[n] = $1; r[n] = $2; if ($2 > peak) peak = $2
    }
    END {
        if (n == 0) { print "no samples"; exit 1 }
        # The first minute after the level is in memory against the last minute of the run.
        for (i = 1; i <= n; i++) {
            if (t[i] >= 60 && t[i] < 120) { early += r[i]; earlyCount++ }
            if (t[i] >= t[n] - 60) { late += r[i]; lateCount++ }
        }
        printf "memory level=%s samples=%d first_mb=%.1f peak_mb=%.1f last_mb=%.1f", level, n, r[1] / 1024, peak / 1024, r[n] / 1024
        if (earlyCount && lateCount)
            printf " minute2_mb=%.1f last_minute_mb=%.1f growth_mb=%.1f", early / earlyCount / 1024, late / lateCount / 1024, (late / lateCount - early / earlyCount) / 1024
        printf "\n"
    }' "$samples"
