#!/usr/bin/env python3
"""Synthesises the stranger's voice and steps into assets/audio/: low patrol mutters, harsh angry shouts, the scream
at the catch and heavy steps. A buzzing voice (a wandering sawtooth) is shaped by three formant resonators into
vowel-like syllables, so the three kinds differ in pitch, loudness and rhythm and are easy to tell apart. Mono
16-bit WAV at 16 kHz from fixed seeds: running the script again gives the same files.

    python3 tools/make_stranger_voice.py [--out DIR]
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sounds import (TWO_PI, add, fade_edges, highpass, lowpass, noise, normalise, resonator, shaped, silence,
                         thump, write_wav)  # noqa: E402

RATE = 16000
# Formant pairs of a few dark vowels (roughly "oo", "oh", "ah", "uh").
VOWELS = [(320.0, 800.0), (450.0, 850.0), (700.0, 1150.0), (600.0, 1000.0)]


def buzz(seconds, pitch, wander, rng):
    """A voiced source: a sawtooth whose pitch drifts slowly and trembles a little."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    drift = rng.uniform(0, TWO_PI)
    for i in range(n):
        t = i / RATE
        f = pitch(t) * (1.0 + wander * math.sin(drift + TWO_PI * 1.7 * t) + 0.01 * rng.uniform(-1, 1))
        phase = (phase + f / RATE) % 1.0
        out.append(2.0 * phase - 1.0)
    return out


def syllables(source, count, vowel_seed, rng, breath=0.08):
    """Cuts the source into `count` syllables, each through the formants of a vowel, with a breath of noise."""
    n = len(source)
    out = [0.0] * n
    length = n // count
    for k in range(count):
        start = k * length
        part = source[start:start + length]
        first, second = VOWELS[(vowel_seed + k * 3) % len(VOWELS)]
        voiced = [a + 0.6 * b for a, b in zip(resonator(part, first, 90.0, RATE), resonator(part, second, 120.0, RATE))]
        m = len(voiced)
        envelope = [math.sin(math.pi * i / m) ** 0.8 for i in range(m)]
        hiss = highpass(noise(m, rng), 2500.0, RATE)
        add(out, start, shaped([v + breath * h for v, h in zip(voiced, hiss)], envelope))
    return out


def mutter(variant):
    rng = random.Random(300 + variant)
    seconds = 1.1 + 0.2 * variant
    source = buzz(seconds, lambda t: 85.0 + 10.0 * variant - 8.0 * t, 0.04, rng)
    voice = lowpass(syllables(source, 4 + variant, variant, rng, 0.05), 1400.0, RATE)
    return normalise(fade_edges(voice, RATE), 0.45)


def shout(variant):
    rng = random.Random(400 + variant)
    seconds = 0.8
    source = buzz(seconds, lambda t: 150.0 + 20.0 * variant + 60.0 * math.sin(math.pi * t / seconds), 0.08, rng)
    # Hard clipping makes the voice rasp.
    source = [max(-0.6, min(0.6, 1.8 * s)) for s in source]
    voice = syllables(source, 2, 2 + variant, rng, 0.2)
    return normalise(fade_edges(voice, RATE), 0.85)


def scream():
    rng = random.Random(500)
    seconds = 1.4
    source = buzz(seconds, lambda t: 260.0 + 420.0 * min(1.0, t / 0.5), 0.12, rng)
    voice = syllables(source, 1, 2, rng, 0.45)
    return normalise(fade_edges(voice, RATE), 0.95)


def step(variant):
    rng = random.Random(600 + variant)
    seconds = 0.35
    heel = thump(seconds, RATE, 110.0 + 10 * variant, 45.0, 0.06, rng, 0.3)
    out = silence(seconds, RATE)
    add(out, 0, heel)
    add(out, int(0.07 * RATE), thump(0.2, RATE, 90.0, 40.0, 0.04, rng, 0.2), 0.5)
    return normalise(fade_edges(out, RATE), 0.7)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(os.path.dirname(__file__), '..', 'assets', 'audio'))
    out = parser.parse_args().out
    sounds = {
        'stranger_patrol_1.wav': mutter(0),
        'stranger_patrol_2.wav': mutter(1),
        'stranger_angry_1.wav': shout(0),
        'stranger_angry_2.wav': shout(1),
        'stranger_catch.wav': scream(),
        'stranger_step_1.wav': step(0),
        'stranger_step_2.wav': step(1),
    }
    for name, samples in sounds.items():
        write_wav(os.path.join(out, name), samples, RATE)
        print(name, f'{len(samples) / RATE:.2f} s')


if __name__ == '__main__':
    main()
