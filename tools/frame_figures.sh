#!/usr/bin/env bash
# Frame-time and start-up figures of the release game as a player meets them: a virtual X server with Mesa's
# software renderer, 1280×720, the default quality (Medium), the menu for 4.5 s after it has loaded (the click then
# waits until the button can be clicked), then a new game in "Room_1".
# Prints the --stats lines: the Room_1 line is the level's frame time, the Menu line's first_shown_s the time from
# start to the menu's first frame on screen.
#
#   make release && tools/frame_figures.sh [frames in all, default 1900]
set -euo pipefail
cd "$(dirname "$0")/.."
game=build-release/app/quietrooms
[ -x "$game" ] || { echo "build the game first: make release" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb xauth" >&2; exit 1; }
frames=${1:-1900}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\n' '{"after": {"event": "scene_loaded", "scene": "Menu"}, "delay": 4.5, "type": "click", "name": "NewGameButton"}' \
    >"$work/new_game.jsonl"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --width 1280 --height 720 --vsync off --stats \
    --frames "$frames" --input "$work/new_game.jsonl" --data-dir "$work/data" 2>/dev/null | grep '^frame_ms'
