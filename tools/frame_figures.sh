#!/usr/bin/env bash
# Frame times of the release game as a player meets them, beside RenderBench's 2,000 lit fogged cubes measured in
# the same run: a virtual X server with Mesa's software renderer at 1280×720. Each run measures the cubes on Medium,
# then each level from its start on Medium and on Low, about 400 frames a game: Room_1 as a new game, Room_2 continued from
# a saved game, where the stranger walks its patrol in view under a difficulty in which it notices nobody. Prints each run's medians
# and 99th percentiles, then per level and quality the median over the runs with the range, and the ratios asked of
# the frame: level ÷ cubes on Medium, p99 ÷ median, Low ÷ Medium.
#
#   make release bench && tools/frame_figures.sh [runs, default 5]
#   (the game: build-release/app/quietrooms; the cubes: build/bench/RenderBench or build-release/bench/RenderBench)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
game=build-release/app/quietrooms
bench=
for candidate in build-release/bench/RenderBench build/bench/RenderBench; do
    if [ -x "$candidate" ]; then bench=$candidate; break; fi
done
[ -x "$game" ] || { echo "build the game first: make release" >&2; exit 1; }
[ -n "$bench" ] || { echo "build the benchmarks first: make build" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb xauth" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for button in NewGameButton ContinueButton; do
    printf '%s\n' "{\"after\": {\"event\": \"scene_loaded\", \"scene\": \"Menu\"}, \"delay\": 1.0, \"type\": \"click\", \"name\": \"$button\"}" \
        '{"t": 300, "type": "quit"}' >"$work/$button.jsonl"
done
screen=(xvfb-run -a -s "-screen 0 1280x720x24")

# level, quality index: prints "median p99" of the level's frames.
level_frames() {
    local data="$work/data-$1-$2"
    rm -rf "$data" && mkdir -p "$data"
    python3 - "$data/prefs.json" "$1" "$2" <<'EOF'
import json, sys
path, level, quality = sys.argv[1:]
unnoticing = {"WalkingSpeed": 0.1, "RunningSpeed": 0.1, "LookingAngle": 1.0, "LookingDistance": 0.1,
              "HearingRadius": 0.1, "CooldownTime": 1.0}
prefs = {"RenderQuality": quality}
if level != "Room_1":
    prefs["Progress"] = json.dumps({"GameProgress": {"CurrentScene": level, "Complexity": unnoticing}})
json.dump(prefs, open(path, "w"))
EOF
    local button=ContinueButton
    [ "$1" = Room_1 ] && button=NewGameButton
    "${screen[@]}" "$game" --width 1280 --height 720 --vsync off --stats --frames 600 --input "$work/$button.jsonl" \
        --data-dir "$data" 2>/dev/null | sed -n "s/^frame_ms scene=$1 median=\([0-9.]*\) p99=\([0-9.]*\).*/\1 \2/p"
}

: >"$work/figures"
for ((run = 1; run <= runs; run++)); do
    cubes=$("${screen[@]}" "$bench" --benchmark_filter='^BM_LitFoggedCubes/2000/1$' --benchmark_format=csv 2>/dev/null |
        awk -F, '/BM_LitFoggedCubes/ { printf "%.3f", $3 }')
    echo "run $run cubes median_ms=$cubes"
    echo "cubes Medium $cubes 0" >>"$work/figures"
    for level in Room_1 Room_2; do
        for quality in 1 0; do
            name=$([ "$quality" = 1 ] && echo Medium || echo Low)
            read -r median p99 < <(level_frames "$level" "$quality")
            echo "run $run $level $name median_ms=$median p99_ms=$p99"
            echo "$level $name $median $p99" >>"$work/figures"
        done
    done
done

python3 - "$work/figures" <<'EOF'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
figures = {}
for what, quality, median, p99 in rows:
    figures.setdefault((what, quality), []).append((float(median), float(p99)))
def summary(values):
    return f"median {statistics.median(values):.2f} (range {min(values):.2f}–{max(values):.2f})"
cubes = statistics.median(m for m, _ in figures[("cubes", "Medium")])
print(f"cubes Medium frame_ms {summary([m for m, _ in figures[('cubes', 'Medium')]])}")
for level in ("Room_1", "Room_2"):
    for quality in ("Medium", "Low"):
        values = figures[(level, quality)]
        medians = [m for m, _ in values]
        spread = [p / m for m, p in values]
        print(f"{level} {quality} frame_ms {summary(medians)}, p99 {summary([p for _, p in values])}, "
              f"p99/median {summary(spread)}, ÷ cubes {statistics.median(medians) / cubes:.2f}")
    low = statistics.median(m for m, _ in figures[(level, "Low")])
    medium = statistics.median(m for m, _ in figures[(level, "Medium")])
    print(f"{level} Low ÷ Medium {low / medium:.2f}")
EOF
