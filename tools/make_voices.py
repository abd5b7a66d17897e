#!/usr/bin/env python3
"""Spoken lines for the game, made from the texts the game shows, so that a line and its voice never drift apart.

Reads every conversation under assets/dialogues/ (each phrase's speaker, subtitles and clip as written; a locale
variant such as greeting.ru.json names its own clips and is spoken in its locale's voice) and every voice
message of the levels and catalogues (an "AudioMessage"-shaped object: {"Clip", "MessageKey"}, its text from the
Messages string table in each locale). Each line is spoken by espeak-ng in the locale's voice with the speaker's
pitch and speed, coloured by sox (pitch, lowpass, reverb) and encoded as a small mono OGG.

Usage (from the repository root; needs espeak-ng and sox): tools/make_voices.py [--list]
"""

import glob
import json
import os
import subprocess
import sys
import tempfile

ASSETS = "assets"
RATE = 16000
# espeak-ng voice per locale; the base files are English.
VOICES = {"en": "en", "ru": "ru"}
# Per speaker: espeak pitch (-p, 0-99) and speed (-s, words a minute), then sox effects.
SPEAKERS = {
    # Heard through a closed door: low, muffled, in a small room.
    "Survivor": {"pitch": 30, "speed": 150, "sox": ["pitch", "-200", "lowpass", "1800", "reverb", "40", "50", "30"]},
    # The player's own voice, close and dry.
    "Player": {"pitch": 45, "speed": 165, "sox": ["lowpass", "3800", "reverb", "10", "50", "20"]},
    # Remarks and announcements, in the player's head.
    "Narrator": {"pitch": 45, "speed": 160, "sox": ["lowpass", "3800", "reverb", "15", "50", "30"]},
}
# Clips whose length the game's timing checks rely on (seconds); the line is sped up or padded to fit exactly.
FIXED_LENGTHS = {
    "audio/voice/sample_intro_1.ogg": 2.0,
    "audio/voice/sample_intro_2.ogg": 3.0,
    "audio/voice/sample_intro_3.ogg": 1.0,
    "audio/voice/sample_yes.ogg": 1.5,
    "audio/voice/sample_intro_1.ru.ogg": 2.0,
    "audio/voice/sample_intro_2.ru.ogg": 3.0,
    "audio/voice/sample_intro_3.ru.ogg": 1.0,
    "audio/voice/sample_yes.ru.ogg": 1.5,
    "audio/voice/door_locked.ogg": 1.5,
    "audio/voice/door_locked.ru.ogg": 2.0,
}


def variant(path, locale):
    """The locale variant's name: audio/voice/a.ogg -> audio/voice/a.ru.ogg; the base locale keeps the name."""
    if locale == "en":
        return path
    stem, ext = os.path.splitext(path)
    return f"{stem}.{locale}{ext}"


def dialogue_lines():
    for path in sorted(glob.glob(os.path.join(ASSETS, "dialogues", "*.json"))):
        name = os.path.basename(path)[: -len(".json")]
        locale = name.split(".")[1] if "." in name else "en"
        with open(path, encoding="utf-8") as f:
            container = json.load(f)
        for node in container.get("DialogueNodeData", []):
            for phrase in node.get("Phrases", []):
                yield phrase["Clip"], locale, phrase.get("SpeakerName", "Narrator"), phrase[
                    "SubtitlesText"]


def find_messages(value, found):
    if isinstance(value, dict):
        if isinstance(value.get("Clip"), str) and isinstance(value.get("MessageKey"), str):
            found.add((value["Clip"], value["MessageKey"]))
        for child in value.values():
            find_messages(child, found)
    elif isinstance(value, list):
        for child in value:
            find_messages(child, found)


def message_lines():
    with open(os.path.join(ASSETS, "localization", "Messages.json"), encoding="utf-8") as f:
        table = json.load(f)
    found = set()
    for pattern in ("scenes/*.json", "data/*.json", "resources/*.json"):
        for path in glob.glob(os.path.join(ASSETS, pattern)):
            with open(path, encoding="utf-8") as f:
                find_messages(json.load(f), found)
    for clip, key in sorted(found):
        for locale in VOICES:
            text = table.get(locale, {}).get(key)
            if text is None:
                print(f"make_voices: {clip}: no '{key}' in Messages[{locale}]", file=sys.stderr)
                continue
            yield variant(clip, locale), locale, "Narrator", text


def length_of(path):
    return float(subprocess.check_output(["soxi", "-D", path], text=True).strip())


def speak(clip, locale, speaker, text, work):
    settings = SPEAKERS.get(speaker, SPEAKERS["Narrator"])
    raw = os.path.join(work, "raw.wav")
    subprocess.run(["espeak-ng", "-v", VOICES[locale], "-p", str(settings["pitch"]), "-s", str(settings["speed"]),
                    "-w", raw, text], check=True)
    coloured = os.path.join(work, "coloured.wav")
    subprocess.run(["sox", raw, "-r", str(RATE), "-c", "1", coloured, *settings["sox"], "norm", "-3"], check=True)
    effects = ["fade", "0.02", "-0", "0.05"]
    target = FIXED_LENGTHS.get(clip)
    if target is not None:
        spoken = length_of(coloured)
        # Leave a breath at the end, and never slow a line down.
        if spoken > target * 0.95:
            effects = ["tempo", "-s", f"{spoken / (target * 0.95):.4f}", *effects]
        effects += ["pad", "0", str(target), "trim", "0", str(target)]
    out = os.path.join(ASSETS, clip)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["sox", "-V1", coloured, "-C", "0", out, *effects], check=True)
    return out


def main():
    lines = {}
    for clip, locale, speaker, text in [*dialogue_lines(), *message_lines()]:
        if clip in lines and lines[clip][2] != text:
            print(f"make_voices: {clip} is used for two texts: '{lines[clip][2]}' and '{text}'", file=sys.stderr)
            return 1
        lines[clip] = (locale, speaker, text)
    if "--list" in sys.argv:
        for clip, (locale, speaker, text) in sorted(lines.items()):
            print(f"{clip}\t{locale}\t{speaker}\t{text}")
        return 0
    total = 0
    with tempfile.TemporaryDirectory() as work:
        for clip, (locale, speaker, text) in sorted(lines.items()):
            out = speak(clip, locale, speaker, text, work)
            total += os.path.getsize(out)
            print(f"{clip}: {length_of(out):.2f} s, {os.path.getsize(out)} bytes")
    print(f"{len(lines)} clips, {total} bytes in all")
    return 0


if __name__ == "__main__":
    sys.exit(main())
