#!/usr/bin/env bash
# Level load times of the windowed game as a player meets them: a virtual X server with Mesa's software renderer at
# 1280×720, the default quality, and for each level five runs: the menu, then a click (New game for Room_1, Continue
# from a saved game for Room_2), then a second in the level. From the trace's wall clock (--trace-wall-clock) each
# run gives the time from the load's start (state_entered LoadLevelState, which the click enters) to the level in
# place (scene_loaded) and to the level's first frame drawn from the player's camera (first_frame). Prints one line
# per run and the median and range per level.
#
#   tools/load_figures.sh [runs, default 5] [game, default build/app/quietrooms]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
game=${2:-build/app/quietrooms}
[ -x "$game" ] || { echo "build the game first: $game is missing" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb xauth" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

summary() { # label, then one figure a line on stdin
    sort -n | awk -v label="$1" '{ v[NR] = $1 } END {
        if (NR == 0) { print label ": no figures"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%s median_ms=%.1f min_ms=%.1f max_ms=%.1f runs=%d\n", label, m, v[1], v[NR], NR }'
}

for level in Room_1 Room_2; do
    button=NewGameButton
    [ "$level" = Room_2 ] && button=ContinueButton
    : >"$work/$level.frame"
    : >"$work/$level.loop"
    for ((run = 1; run <= runs; run++)); do
        data="$work/data-$level-$run"
        mkdir -p "$data"
        [ "$level" = Room_2 ] &&
            printf '%s' '{"Progress": "{\"GameProgress\":{\"CurrentScene\":\"Room_2\"}}"}' >"$data/prefs.json"
        printf '%s\n' \
            "{\"after\": {\"event\": \"scene_loaded\", \"scene\": \"Menu\"}, \"delay\": 1.0, \"type\": \"click\", \"name\": \"$button\"}" \
            '{"after": {"event": "state_entered", "state": "GameLoopState"}, "delay": 1.0, "type": "quit"}' \
            '{"t": 120, "type": "quit"}' >"$work/load.jsonl"
        xvfb-run -a -s "-screen 0 1280x720x24" "$game" --width 1280 --height 720 --input "$work/load.jsonl" \
            --data-dir "$data" --trace trace.jsonl --trace-wall-clock >/dev/null 2>&1
        python3 - "$data/trace.jsonl" "$level" "$work/$level.frame" "$work/$level.loop" "$run" <<'EOF'
import json, sys
trace, level, frames, loops, run = sys.argv[1:]
start = loaded = frame = loop = None
for line in open(trace):
    event = json.loads(line)
    if event["event"] == "state_entered" and event["state"] == "LoadLevelState" and start is None:
        start = event["wall_ms"]
    elif event["event"] == "scene_loaded" and event["scene"] == level and start is not None and loaded is None:
        loaded = event["wall_ms"]
    elif event["event"] == "first_frame" and event["scene"] == level and start is not None and frame is None:
        frame = event["wall_ms"]
    elif event["event"] == "state_entered" and event["state"] == "GameLoopState" and start is not None and loop is None:
        loop = event["wall_ms"]
if None in (start, loaded, frame, loop):
    sys.exit(f"run {run} of {level}: the trace lacks the load's lines")
print(f"load level={level} run={run} to_scene_loaded_ms={loaded - start:.1f} to_first_frame_ms={frame - start:.1f} "
      f"to_game_loop_ms={loop - start:.1f}")
open(frames, "a").write(f"{frame - start}\n")
open(loops, "a").write(f"{loaded - start}\n")
EOF
    done
    summary "load level=$level to_first_frame" <"$work/$level.frame"
    summary "load level=$level to_scene_loaded" <"$work/$level.loop"
done
