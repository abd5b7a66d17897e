#!/usr/bin/env bash
# Takes the README's pictures from the levels: the game runs the scripts assets/automation/screenshots_room1.jsonl
# (a new game in Room_1: the start, then the hall behind the first door) and screenshots_room2.jsonl (a game saved
# in Room_2, continued) in a virtual X server at 1280x720, and the pictures are copied into docs/screenshots/.
# The scripts wait for the game's own events, so a slow machine only takes longer.
#
#   tools/make_screenshots.sh [game program; default: the release build, else the test build]
# KEEP=1 keeps the runs' data folders (logs, traces) for a look when a picture is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-}
if [ -z "$game" ]; then
    for candidate in build-release/app/quietrooms build/app/quietrooms; do
        if [ -x "$candidate" ]; then game=$candidate; break; fi
    done
fi
[ -n "$game" ] && [ -x "$game" ] || { echo "build the game first: make release" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb xauth" >&2; exit 1; }
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
mkdir -p docs/screenshots

# run NAME [saved level]: one scripted run in its own data folder, optionally with a game saved in that level.
run() {
    local name=$1 level=${2:-}
    mkdir -p "$work/$name"
    if [ -n "$level" ]; then
        printf '{"Progress": "{\\"GameProgress\\":{\\"CurrentScene\\":\\"%s\\"}}"}\n' "$level" >"$work/$name/prefs.json"
    fi
    echo "== $name ($game)"
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --width 1280 --height 720 --vsync off --seed 1 \
        --input "assets/automation/$name.jsonl" --data-dir "$work/$name" --trace trace.jsonl >"$work/$name.log" 2>&1 ||
        { cat "$work/$name.log" >&2; echo "the run $name failed" >&2; exit 1; }
}
run screenshots_room1
run screenshots_room2 Room_2

missing=0
for picture in room1-start room1-hall room2-start; do
    found=$(find "$work" -name "$picture.png" -print -quit)
    if [ -n "$found" ]; then
        cp "$found" "docs/screenshots/$picture.png"
        echo "docs/screenshots/$picture.png"
    else
        echo "no picture $picture.png: the script's waits did not happen (see the run's trace)" >&2
        missing=1
    fi
done
exit $missing
