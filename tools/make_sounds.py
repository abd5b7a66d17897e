#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into assets/audio/.

Effects (footsteps per floor and door creaks among them) are mono 22050 Hz 16-bit WAV; the three music loops and the
level ambience loops are rendered at 16 kHz and encoded to Ogg Vorbis with sox. Everything is drawn from fixed seeds, so running the script again gives the same files.

    python3 tools/make_sounds.py [--out DIR]
"""

import argparse
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

EFFECT_RATE = 22050
MUSIC_RATE = 16000
TWO_PI = 2.0 * math.pi


# --- building blocks ---------------------------------------------------------------------------------------------

def silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def note_frequency(name):
    """'A2', 'C#3', 'Eb4' -> Hz (A4 = 440)."""
    steps = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith('#'):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith('b'):
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semitone + (octave - 4) * 12) / 12.0)


def add(buffer, start, samples, gain=1.0, wrap=False):
    """Mixes samples into buffer from index start; with wrap, what runs past the end continues at the beginning."""
    n = len(buffer)
    for i, value in enumerate(samples):
        at = start + i
        if wrap:
            at %= n
        elif at >= n:
            break
        buffer[at] += value * gain


def lowpass(samples, cutoff, rate, cyclic=False):
    """One-pole low-pass; cyclic runs it round the loop twice so that the end flows into the start."""
    k = 1.0 - math.exp(-TWO_PI * cutoff / rate)
    out = list(samples)
    state = 0.0
    passes = 2 if cyclic else 1
    for _ in range(passes):
        for i, value in enumerate(samples):
            state += k * (value - state)
            out[i] = state
    return out


def highpass(samples, cutoff, rate):
    low = lowpass(samples, cutoff, rate)
    return [a - b for a, b in zip(samples, low)]


def resonator(samples, frequency, bandwidth, rate):
    """Two-pole band-pass: rings at frequency, like a plank or a metal part struck by the input."""
    r = math.exp(-math.pi * bandwidth / rate)
    c = 2.0 * r * math.cos(TWO_PI * frequency / rate)
    y1 = y2 = 0.0
    out = []
    gain = 1.0 - r
    for x in samples:
        y = gain * x + c * y1 - r * r * y2
        y2, y1 = y1, y
        out.append(y)
    return out


def noise(count, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def decay_envelope(count, rate, attack, decay):
    """Linear attack over attack seconds, then exponential decay with time constant decay seconds."""
    attack_n = max(1, int(attack * rate))
    env = []
    for i in range(count):
        if i < attack_n:
            env.append(i / attack_n)
        else:
            env.append(math.exp(-(i - attack_n) / (decay * rate)))
    return env


def shaped(samples, envelope):
    return [s * e for s, e in zip(samples, envelope)]


def thump(seconds, rate, start_hz, end_hz, decay, rng, noise_amount=0.2):
    """A low body hit: a sine falling in pitch, with a little noise."""
    n = int(seconds * rate)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        freq = end_hz + (start_hz - end_hz) * math.exp(-t / 0.03)
        phase += TWO_PI * freq / rate
        env = math.exp(-t / decay) * min(1.0, i / (0.002 * rate))
        out.append((math.sin(phase) + noise_amount * rng.uniform(-1, 1)) * env)
    return out


def click(rate, frequency, seconds, rng, bandwidth=400.0):
    """A short hard contact: a burst of noise ringing at one frequency."""
    n = int(seconds * rate)
    burst = shaped(noise(n, rng), decay_envelope(n, rate, 0.0005, seconds / 5.0))
    return resonator(burst, frequency, bandwidth, rate)


def creak(seconds, rate, rng, base_rate=35.0, spread=25.0, bands=(420.0, 900.0, 1650.0)):
    """A hinge creak: stick-slip pulses whose rate wanders, through the resonances of a wooden door."""
    n = int(seconds * rate)
    pulses = [0.0] * n
    t = 0.0
    wander_phase = rng.uniform(0, TWO_PI)
    while t < seconds:
        i = int(t * rate)
        if i >= n:
            break
        pulses[i] += rng.uniform(0.6, 1.0)
        wobble = math.sin(wander_phase + TWO_PI * 0.9 * t) + 0.5 * math.sin(TWO_PI * 2.3 * t)
        t += 1.0 / max(8.0, base_rate + spread * wobble + rng.uniform(-4, 4))
    out = [0.0] * n
    for frequency, width in zip(bands, (60.0, 90.0, 140.0)):
        ringing = resonator(pulses, frequency, width, rate)
        out = [a + b for a, b in zip(out, ringing)]
    swell = [math.sin(math.pi * min(1.0, i / n)) ** 0.7 for i in range(n)]
    return shaped(out, swell)


def fade_edges(samples, rate, seconds=0.003):
    n = min(len(samples) // 2, int(seconds * rate))
    out = list(samples)
    for i in range(n):
        out[i] *= i / n
        out[-1 - i] *= i / n
    return out


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def write_wav(path, samples, rate):
    with wave.open(path, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        frames = bytearray()
        for s in samples:
            frames += struct.pack('<h', int(round(max(-1.0, min(1.0, s)) * 32767)))
        out.writeframes(bytes(frames))


def write_ogg(path, samples, rate, quality):
    handle, wav_path = tempfile.mkstemp(suffix='.wav')
    os.close(handle)
    try:
        write_wav(wav_path, samples, rate)
        subprocess.run(['sox', wav_path, '-C', str(quality), path], check=True)
    finally:
        os.remove(wav_path)


# --- effects -----------------------------------------------------------------------------------------------------

def footstep(variant):
    rng = random.Random(100 + variant)
    rate = EFFECT_RATE
    seconds = 0.32
    heel = thump(seconds, rate, 150.0 + 15 * variant, 62.0 + 4 * variant, 0.045, rng, 0.35)
    grit_n = int(0.12 * rate)
    grit = highpass(noise(grit_n, rng), 1800.0, rate)
    grit = shaped(grit, decay_envelope(grit_n, rate, 0.004, 0.025))
    out = silence(seconds, rate)
    add(out, 0, heel, 1.0)
    add(out, int(0.004 * rate), grit, 0.22)
    # The toe lands a moment after the heel.
    toe = thump(0.15, rate, 120.0, 70.0, 0.025, rng, 0.5)
    add(out, int((0.055 + 0.01 * variant) * rate), toe, 0.45)
    out = lowpass(out, 2600.0, rate)
    return normalise(fade_edges(out, rate), 0.8)


def door_open():
    rng = random.Random(201)
    rate = EFFECT_RATE
    out = silence(1.5, rate)
    add(out, 0, click(rate, 2300.0, 0.05, rng), 0.6)          # the latch lets go
    add(out, int(0.06 * rate), click(rate, 1400.0, 0.04, rng), 0.4)
    add(out, int(0.12 * rate), creak(1.25, rate, rng), 1.0)
    out = lowpass(out, 3500.0, rate)
    return normalise(fade_edges(out, rate), 0.85)


def door_close():
    rng = random.Random(202)
    rate = EFFECT_RATE
    out = silence(1.0, rate)
    add(out, 0, creak(0.45, rate, rng, base_rate=50.0, spread=20.0), 0.6)
    slam = int(0.42 * rate)
    add(out, slam, thump(0.55, rate, 110.0, 48.0, 0.12, rng, 0.4), 1.0)
    add(out, slam, click(rate, 1900.0, 0.06, rng), 0.5)       # the latch catches
    board = resonator(shaped(noise(int(0.3 * rate), rng), decay_envelope(int(0.3 * rate), rate, 0.001, 0.05)),
                      180.0, 40.0, rate)
    add(out, slam, board, 2.0)
    out = lowpass(out, 3000.0, rate)
    return normalise(fade_edges(out, rate), 0.9)


def door_locked():
    rng = random.Random(203)
    rate = EFFECT_RATE
    out = silence(0.7, rate)
    # The handle is tried three times against the bolt.
    for i, (at, strength) in enumerate(((0.0, 1.0), (0.16, 0.8), (0.33, 0.9))):
        start = int(at * rate)
        add(out, start, click(rate, 2100.0 + 150 * i, 0.05, rng, 300.0), strength)
        add(out, start + int(0.03 * rate), thump(0.12, rate, 140.0, 90.0, 0.03, rng, 0.6), 0.5 * strength)
        add(out, start + int(0.05 * rate), click(rate, 3300.0, 0.03, rng, 500.0), 0.3 * strength)
    out = lowpass(out, 5000.0, rate)
    return normalise(fade_edges(out, rate), 0.85)


def ui_click():
    rng = random.Random(301)
    rate = EFFECT_RATE
    n = int(0.06 * rate)
    body = [math.sin(TWO_PI * 720.0 * i / rate) * math.exp(-i / (0.008 * rate)) for i in range(n)]
    out = [a + 0.3 * b for a, b in zip(body, click(rate, 2600.0, 0.06, rng))]
    return normalise(fade_edges(out, rate, 0.001), 0.6)


def wheel_click():
    rng = random.Random(302)
    rate = EFFECT_RATE
    out = silence(0.05, rate)
    add(out, 0, click(rate, 3100.0, 0.03, rng, 350.0), 1.0)
    add(out, int(0.008 * rate), click(rate, 1700.0, 0.03, rng, 250.0), 0.5)
    return normalise(fade_edges(out, rate, 0.001), 0.6)


def bell(seconds, rate, frequency, decay):
    """A small struck metal: inharmonic partials dying at different rates."""
    n = int(seconds * rate)
    partials = ((1.0, 1.0, 1.0), (2.76, 0.45, 0.6), (5.4, 0.25, 0.35), (8.93, 0.12, 0.2))
    out = [0.0] * n
    for ratio, level, life in partials:
        f = frequency * ratio
        for i in range(n):
            t = i / rate
            out[i] += level * math.sin(TWO_PI * f * t) * math.exp(-t / (decay * life))
    return out


def item_take():
    rng = random.Random(401)
    rate = EFFECT_RATE
    out = silence(0.6, rate)
    cloth_n = int(0.25 * rate)
    cloth = lowpass(highpass(noise(cloth_n, rng), 600.0, rate), 3000.0, rate)
    swell = [math.sin(math.pi * i / cloth_n) ** 2 for i in range(cloth_n)]
    add(out, 0, shaped(cloth, swell), 0.5)
    add(out, int(0.12 * rate), bell(0.45, rate, note_frequency('E5'), 0.25), 0.35)
    add(out, int(0.2 * rate), bell(0.4, rate, note_frequency('A5'), 0.2), 0.25)
    return normalise(fade_edges(out, rate), 0.7)


def item_drop():
    rng = random.Random(402)
    rate = EFFECT_RATE
    out = silence(0.55, rate)
    add(out, 0, thump(0.3, rate, 160.0, 80.0, 0.04, rng, 0.5), 1.0)
    # It settles with a couple of small bounces.
    add(out, int(0.12 * rate), thump(0.15, rate, 190.0, 110.0, 0.02, rng, 0.6), 0.35)
    add(out, int(0.2 * rate), click(rate, 1500.0, 0.04, rng, 300.0), 0.25)
    add(out, int(0.26 * rate), thump(0.1, rate, 210.0, 130.0, 0.015, rng, 0.6), 0.15)
    out = lowpass(out, 3000.0, rate)
    return normalise(fade_edges(out, rate), 0.8)


def item_activate():
    rate = EFFECT_RATE
    out = silence(0.9, rate)
    # A cold minor shimmer: two slightly detuned bells a minor third apart, then a low hum underneath.
    add(out, 0, bell(0.9, rate, note_frequency('D5'), 0.35), 0.35)
    add(out, int(0.03 * rate), bell(0.85, rate, note_frequency('F5') * 1.004, 0.3), 0.3)
    add(out, int(0.08 * rate), bell(0.8, rate, note_frequency('A4') * 0.997, 0.3), 0.25)
    n = len(out)
    hum = [math.sin(TWO_PI * note_frequency('D3') * i / rate) * math.sin(math.pi * i / n) for i in range(n)]
    add(out, 0, hum, 0.2)
    return normalise(fade_edges(out, rate), 0.7)


# --- music loops -------------------------------------------------------------------------------------------------

def loop_frequency(frequency, seconds):
    """The nearest frequency that fits a whole number of cycles into the loop, so that it joins without a click."""
    return max(1, round(frequency * seconds)) / seconds


def pad_voice(frequency, seconds, rate, brightness):
    """A soft sustained tone: a few harmonics with a slow shimmer, as long as the loop."""
    n = int(seconds * rate)
    out = [0.0] * n
    for harmonic, level in ((1, 1.0), (2, 0.5 * brightness), (3, 0.25 * brightness), (4, 0.12 * brightness)):
        for detune in (-1, 1):
            f = loop_frequency(frequency * harmonic * (1.0 + detune * 0.0015), seconds)
            step = TWO_PI * f / rate
            phase = detune * 0.7
            for i in range(n):
                out[i] += level * 0.5 * math.sin(phase + step * i)
    return out


def cyclic_window(n, start, length, fade):
    """Gain per sample of a note held from start for length samples with fades, wrapping round the loop."""
    env = [0.0] * n
    for i in range(length):
        if i < fade:
            g = math.sin(0.5 * math.pi * i / fade) ** 2
        elif i > length - fade:
            g = math.sin(0.5 * math.pi * (length - i) / fade) ** 2
        else:
            g = 1.0
        env[(start + i) % n] += g
    return env


def music_menu():
    """Slow minor pad: Am - F - Dm - E, three seconds each, each chord fading into the next."""
    seconds = 12.0
    rate = MUSIC_RATE
    n = int(seconds * rate)
    chords = (('A2', 'C3', 'E3', 'A3'), ('F2', 'A2', 'C3', 'F3'), ('D2', 'F2', 'A2', 'D3'), ('E2', 'G#2', 'B2', 'E3'))
    chord_n = n // len(chords)
    fade = int(1.2 * rate)
    out = [0.0] * n
    for index, chord in enumerate(chords):
        window = cyclic_window(n, index * chord_n - fade // 2, chord_n + fade, fade)
        for name in chord:
            tone = pad_voice(note_frequency(name), seconds, rate, 0.6)
            for i in range(n):
                if window[i]:
                    out[i] += tone[i] * window[i] * 0.25
    # A slow breath across the whole loop, two swells per pass.
    out = [s * (0.8 + 0.2 * math.sin(TWO_PI * 2.0 * i / n)) for i, s in enumerate(out)]
    out = lowpass(out, 1400.0, rate, cyclic=True)
    return normalise(out, 0.6)


def music_calm():
    """A sparse soft drone on D and A with a faint bell melody from D minor drifting over it."""
    seconds = 10.0
    rate = MUSIC_RATE
    n = int(seconds * rate)
    rng = random.Random(502)
    out = [0.0] * n
    for name, level in (('D2', 0.5), ('A2', 0.3), ('D3', 0.15)):
        tone = pad_voice(note_frequency(name), seconds, rate, 0.3)
        add(out, 0, tone, level)
    # The drone breathes slowly (one cycle per loop) so it never sits still.
    out = [s * (0.75 + 0.25 * math.sin(TWO_PI * i / n)) for i, s in enumerate(out)]
    melody = (('F4', 0.5), ('A4', 2.6), ('E4', 4.4), ('D4', 6.2), ('C4', 7.9), ('A3', 9.1))
    for name, at in melody:
        strike = bell(2.2, rate, note_frequency(name), 0.7)
        add(out, int(at * rate), strike, 0.09 + rng.uniform(0.0, 0.03), wrap=True)
    out = lowpass(out, 2200.0, rate, cyclic=True)
    return normalise(out, 0.5)


def music_dangerous():
    """A low drone on C# and G (a tritone) pulsing at 150 beats a minute, with dissonant stabs every two bars."""
    seconds = 9.6  # 24 beats at 150 bpm
    rate = MUSIC_RATE
    n = int(seconds * rate)
    rng = random.Random(503)
    beat = 60.0 / 150.0
    out = [0.0] * n
    drone = [0.0] * n
    for name, level in (('C#2', 0.6), ('G2', 0.4), ('C#3', 0.2)):
        add(drone, 0, pad_voice(note_frequency(name), seconds, rate, 1.0), level)
    # Every beat the drone swells and falls back, with the off-beats weaker: a racing pulse. The swells rise over a
    # few milliseconds rather than at once, which would click.
    for i in range(n):
        t = (i / rate) % beat
        half = (i / rate) % (beat / 2.0)
        pulse = (0.35 + 0.65 * min(1.0, t / 0.008) * math.exp(-t / 0.12) +
                 0.3 * min(1.0, half / 0.008) * math.exp(-half / 0.06))
        out[i] += drone[i] * pulse * 0.6
    for b in range(24):
        kick = thump(0.3, rate, 90.0, 40.0, 0.09, rng, 0.1)
        add(out, int(b * beat * rate), kick, 0.5 if b % 2 == 0 else 0.3, wrap=True)
    stab_notes = ('C#4', 'D4', 'G4', 'G#4')
    for bar in range(0, 24, 8):
        for offset in (0.0, 1.5 * beat):
            at = int((bar * beat + offset) * rate)
            length = int(0.7 * rate)
            stab = [0.0] * length
            for name in stab_notes:
                f = note_frequency(name) * rng.uniform(0.995, 1.005)
                for i in range(length):
                    t = i / rate
                    saw = 2.0 * ((f * t) % 1.0) - 1.0
                    stab[i] += saw * min(1.0, t / 0.005) * math.exp(-t / 0.18)
            stab = lowpass(stab, 2500.0, rate)
            add(out, at, stab, 0.12, wrap=True)
    hiss = lowpass(highpass(noise(n, rng), 3000.0, rate), 6000.0, rate)
    add(out, 0, [h * (0.5 + 0.5 * math.sin(TWO_PI * 12.0 * i / n)) for i, h in enumerate(hiss)], 0.02)
    out = lowpass(out, 3000.0, rate, cyclic=True)
    return normalise(out, 0.7)


# --- footsteps per floor -----------------------------------------------------------------------------------------
# Four sets of four, one per kind of floor; the player's steps take the set of the floor underfoot
# (assets/data/footstep_surfaces.json). Each is a heel and a toe strike shaped by what the floor is made of.

STEP_SECONDS = 0.26


def floor_strike(rng, rate, body_hz, body_decay, ring_hz, ring_width, ring_level, grit_hz, grit_level, noise_amount):
    """One foot landing: a falling body thump, the floor's own ringing, and the grit of the sole on the surface."""
    n = int(STEP_SECONDS * rate)
    out = [0.0] * n
    add(out, 0, thump(STEP_SECONDS, rate, body_hz * 2.2, body_hz, body_decay, rng, noise_amount), 1.0)
    if ring_level:
        hit_n = int(0.06 * rate)
        hit = shaped(noise(hit_n, rng), decay_envelope(hit_n, rate, 0.0005, 0.006))
        add(out, 0, resonator(hit, ring_hz, ring_width, rate), ring_level)
    if grit_level:
        grit_n = int(0.1 * rate)
        grit = shaped(highpass(noise(grit_n, rng), grit_hz, rate), decay_envelope(grit_n, rate, 0.003, 0.02))
        add(out, int(0.003 * rate), grit, grit_level)
    return out


def surface_step(surface, variant):
    rng = random.Random(1000 + 10 * ['wood', 'tiles', 'concrete', 'fabric'].index(surface) + variant)
    rate = EFFECT_RATE
    v = variant - 1
    toe_at = int((0.05 + 0.012 * v) * rate)
    out = silence(STEP_SECONDS, rate)
    if surface == 'wood':
        # Hollow boards: a low knock that rings a little, and now and then a board that gives.
        strike = lambda level: floor_strike(rng, rate, 95.0 + 8 * v, 0.05, 310.0 + 25 * v, 70.0, 6.0 * level,
                                            2200.0, 0.1, 0.3)
        add(out, 0, strike(1.0), 1.0)
        add(out, toe_at, strike(0.6), 0.45)
        if variant in (2, 4):
            add(out, int(0.02 * rate), creak(0.2, rate, rng, base_rate=70.0, spread=20.0, bands=(520.0, 1100.0, 1900.0)),
                0.12)
        out = lowpass(out, 3200.0, rate)
    elif surface == 'tiles':
        # Hard and bright: a sharp click that rings high, a little hollow under the tile.
        strike = lambda: floor_strike(rng, rate, 140.0 + 10 * v, 0.02, 2600.0 + 180 * v, 260.0, 16.0, 4000.0, 0.3,
                                      0.2)
        add(out, 0, strike(), 1.0)
        add(out, toe_at, strike(), 0.6)
        out = lowpass(out, 7000.0, rate)
    elif surface == 'concrete':
        # Dead and gritty: a dull thud with sand under the sole, and a short scrape as the foot rolls.
        strike = lambda: floor_strike(rng, rate, 80.0 + 6 * v, 0.03, 900.0, 500.0, 1.5, 1500.0, 0.45, 0.5)
        add(out, 0, strike(), 1.0)
        add(out, toe_at, strike(), 0.5)
        scrape_n = int(0.09 * rate)
        scrape = lowpass(highpass(noise(scrape_n, rng), 1200.0, rate), 5000.0, rate)
        swell = [math.sin(math.pi * i / scrape_n) ** 2 for i in range(scrape_n)]
        add(out, toe_at + int(0.01 * rate), shaped(scrape, swell), 0.12)
        out = lowpass(out, 5500.0, rate)
    else:
        # Carpet or a rug: soft and muffled, mostly the body of the foot and the rustle of the pile.
        strike = lambda: floor_strike(rng, rate, 70.0 + 5 * v, 0.035, 0.0, 0.0, 0.0, 900.0, 0.1, 0.8)
        add(out, 0, strike(), 1.0)
        add(out, toe_at, strike(), 0.4)
        out = lowpass(lowpass(out, 800.0, rate), 800.0, rate)
    return normalise(fade_edges(out, rate), 0.6 if surface == 'fabric' else 0.75)


# --- door creaks -------------------------------------------------------------------------------------------------
# The room doors, the heavy locked door and the small cabinet door each open and close with their own creak.

def door_creak_open(rng, seconds, base_rate, spread, bands, latch_hz):
    rate = EFFECT_RATE
    out = silence(seconds + 0.15, rate)
    add(out, 0, click(rate, latch_hz, 0.05, rng), 0.5)
    add(out, int(0.08 * rate), creak(seconds, rate, rng, base_rate=base_rate, spread=spread, bands=bands), 1.0)
    out = lowpass(out, 3600.0, rate)
    return normalise(fade_edges(out, rate), 0.85)


def door_creak_close(rng, creak_seconds, base_rate, bands, slam_hz, board_hz, latch_hz):
    rate = EFFECT_RATE
    out = silence(creak_seconds + 0.5, rate)
    add(out, 0, creak(creak_seconds, rate, rng, base_rate=base_rate, spread=18.0, bands=bands), 0.8)
    slam = int((creak_seconds - 0.05) * rate)
    add(out, slam, thump(0.45, rate, slam_hz * 2.2, slam_hz, 0.09, rng, 0.4), 0.9)
    add(out, slam, click(rate, latch_hz, 0.05, rng), 0.45)
    board_n = int(0.25 * rate)
    board = resonator(shaped(noise(board_n, rng), decay_envelope(board_n, rate, 0.001, 0.04)), board_hz, 40.0, rate)
    add(out, slam, board, 1.6)
    out = lowpass(out, 3200.0, rate)
    return normalise(fade_edges(out, rate), 0.85)


def heavy_door_open():
    return door_creak_open(random.Random(211), 1.5, 22.0, 14.0, (300.0, 640.0, 1250.0), 1800.0)


def heavy_door_close():
    return door_creak_close(random.Random(212), 0.6, 28.0, (300.0, 640.0, 1250.0), 42.0, 140.0, 1600.0)


def cabinet_door_open():
    return door_creak_open(random.Random(221), 0.6, 60.0, 30.0, (700.0, 1500.0, 2600.0), 3000.0)


def cabinet_door_close():
    return door_creak_close(random.Random(222), 0.3, 75.0, (700.0, 1500.0, 2600.0), 90.0, 320.0, 2800.0)


# --- level ambience ----------------------------------------------------------------------------------------------
# One loop per level (assets/data/level_audio.json), quiet beds under the music: everything is made round the loop,
# the noise filtered cyclically and every event wrapped, so the end flows into the start without a seam.

AMBIENCE_RATE = 16000


def cyclic_noise(n, rng, low_cut, high_cut, rate):
    """Band-limited noise that loops: both filters run round the loop twice."""
    raw = noise(n, rng)
    low = lowpass(raw, low_cut, rate, cyclic=True)
    band = [a - b for a, b in zip(raw, low)]
    return lowpass(band, high_cut, rate, cyclic=True)


def ambience_house():
    """A house at night: a low room tone, wind pressing on the windows, the odd settling creak and a far tick."""
    seconds = 16.0
    rate = AMBIENCE_RATE
    n = int(seconds * rate)
    rng = random.Random(601)
    out = [0.0] * n
    add(out, 0, cyclic_noise(n, rng, 20.0, 180.0, rate), 1.0)
    wind = cyclic_noise(n, rng, 250.0, 900.0, rate)
    # Two gusts a loop, never quite gone.
    add(out, 0, [w * (0.25 + 0.75 * math.sin(math.pi * 2.0 * i / n) ** 4) for i, w in enumerate(wind)], 0.5)
    for at, length, bands in ((3.1, 0.5, (380.0, 820.0, 1500.0)), (9.7, 0.35, (520.0, 1100.0, 1900.0)),
                              (13.2, 0.6, (300.0, 700.0, 1300.0))):
        add(out, int(at * rate), creak(length, rate, rng, base_rate=30.0, spread=15.0, bands=bands), 0.35, wrap=True)
    for at in (1.0, 5.5, 11.0):
        add(out, int(at * rate), thump(0.4, rate, 90.0, 45.0, 0.08, rng, 0.3), 0.25, wrap=True)
    return normalise(out, 0.5)


def ambience_cellar():
    """Below the house: a deep hum of pipes, water dripping into a puddle, a far rumble now and then."""
    seconds = 15.0
    rate = AMBIENCE_RATE
    n = int(seconds * rate)
    rng = random.Random(602)
    out = [0.0] * n
    add(out, 0, cyclic_noise(n, rng, 15.0, 120.0, rate), 1.2)
    for frequency, level in ((50.0, 0.10), (100.0, 0.05), (150.0, 0.025)):
        f = loop_frequency(frequency, seconds)
        add(out, 0, [math.sin(TWO_PI * f * i / n * seconds) for i in range(n)], level)
    for at, pitch in ((0.7, 1900.0), (2.9, 1750.0), (4.4, 2100.0), (7.2, 1850.0), (8.1, 1650.0), (10.6, 2000.0),
                      (12.9, 1800.0), (14.1, 1950.0)):
        # A drop: a pitch that rises as the bubble closes, ringing briefly in the room.
        drop_n = int(0.12 * rate)
        drop = []
        phase = 0.0
        for i in range(drop_n):
            t = i / rate
            phase += TWO_PI * pitch * (1.0 + 2.5 * t) / rate
            drop.append(math.sin(phase) * math.exp(-t / 0.02) * min(1.0, i / (0.001 * rate)))
        add(out, int(at * rate), drop, 0.2 + rng.uniform(0.0, 0.1), wrap=True)
        add(out, int((at + 0.09) * rate), [d * 0.3 for d in drop], 0.15, wrap=True)
    rumble = cyclic_noise(n, rng, 10.0, 60.0, rate)
    add(out, 0, [r * math.sin(math.pi * i / n) ** 6 for i, r in enumerate(rumble)], 2.0)
    return normalise(out, 0.5)


EFFECTS = {
    'footstep_1': lambda: footstep(1),
    'footstep_2': lambda: footstep(2),
    'footstep_3': lambda: footstep(3),
    'footstep_4': lambda: footstep(4),
    'door_open': door_open,
    'door_close': door_close,
    'door_locked': door_locked,
    'ui_click': ui_click,
    'wheel_click': wheel_click,
    'item_take': item_take,
    'item_drop': item_drop,
    'item_activate': item_activate,
    'door_open_heavy': heavy_door_open,
    'door_close_heavy': heavy_door_close,
    'cabinet_open': cabinet_door_open,
    'cabinet_close': cabinet_door_close,
}
for _surface in ('wood', 'tiles', 'concrete', 'fabric'):
    for _variant in range(1, 5):
        EFFECTS['step_%s_%d' % (_surface, _variant)] = (lambda s=_surface, v=_variant: surface_step(s, v))

MUSIC = {
    'music_menu': music_menu,
    'music_calm': music_calm,
    'music_dangerous': music_dangerous,
}

AMBIENCE = {
    'ambience_house': ambience_house,
    'ambience_cellar': ambience_cellar,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument('--out', default=os.path.join(here, '..', 'assets', 'audio'))
    parser.add_argument('--quality', type=int, default=4, help='Ogg Vorbis quality of the music (-1..10)')
    parser.add_argument('--ambience-quality', type=int, default=1, help='Ogg Vorbis quality of the ambience loops')
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in EFFECTS.items():
        path = os.path.join(args.out, name + '.wav')
        write_wav(path, make(), EFFECT_RATE)
        print(path)
    for name, make in MUSIC.items():
        path = os.path.join(args.out, name + '.ogg')
        write_ogg(path, make(), MUSIC_RATE, args.quality)
        print(path)
    for name, make in AMBIENCE.items():
        path = os.path.join(args.out, name + '.ogg')
        write_ogg(path, make(), AMBIENCE_RATE, args.ambience_quality)
        print(path)
    return 0


if __name__ == '__main__':
    sys.exit(main())
