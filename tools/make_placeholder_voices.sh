#!/bin/sh
# Placeholder voice clips: a quiet tone per line, as long as the line should last, until the spoken lines are
# generated. Usage: tools/make_placeholder_voices.sh (from the repository root; needs sox).
set -eu
out=assets/audio/voice
mkdir -p "$out"
tone() { # name seconds frequency
    sox -n -r 11025 -c 1 -C 0 "$out/$1.ogg" synth "$2" sine "$3" fade 0.05 "$2" 0.05 vol 0.1
}
tone sample_intro_1 2 220
tone sample_intro_2 3 330
tone sample_intro_3 1 220
tone sample_yes 1.5 247
tone door_locked 1.5 196
tone door_locked.ru 2 196
tone quest_cabinet 2 262
tone inventory_full 1.5 208
