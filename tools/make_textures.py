#!/usr/bin/env python3
"""Makes the surface textures of the rooms: plaster, peeling wallpaper, wood floor, concrete, tiles, metal and
stained fabric, each as a base colour, a normal map and a roughness map (PNG, tileable, 256 x 256).

Standard library only. Every random draw comes from one seed per texture, so running it again writes the same
bytes. Usage: tools/make_textures.py [output folder, default assets/textures]
"""

import math
import os
import random
import struct
import sys
import zlib

SIZE = 256
SEED = 1931


# ---------------------------------------------------------------------------------------------------------------
# PNG


def write_png(path, width, height, channels, rows):
    """rows: one bytes object per row, top row first; channels 1 (grey) or 3 (RGB)."""
    colour_type = {1: 0, 3: 2}[channels]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    previous = bytes(width * channels)
    for row in rows:
        # The "up" filter: neighbouring rows of these surfaces are alike, so the differences pack smaller.
        raw.append(2)
        raw.extend((row[i] - previous[i]) & 0xFF for i in range(len(row)))
        previous = row
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


# ---------------------------------------------------------------------------------------------------------------
# Fields: flat lists of SIZE * SIZE floats, row by row, wrapping at the edges so that every picture tiles.


def smooth(t):
    return t * t * (3.0 - 2.0 * t)


def value_noise(rng, cells_x, cells_y=None):
    """Smooth noise, 0..1, with cells_x by cells_y lattice cells across the picture (each must divide SIZE)."""
    cells_y = cells_y or cells_x
    lattice = [[rng.random() for _ in range(cells_x)] for _ in range(cells_y)]
    columns = []
    for x in range(SIZE):
        position = x * cells_x / SIZE
        cell = int(position)
        columns.append((cell, (cell + 1) % cells_x, smooth(position - cell)))
    field = []
    for y in range(SIZE):
        position = y * cells_y / SIZE
        cell = int(position)
        top, bottom, fy = lattice[cell], lattice[(cell + 1) % cells_y], smooth(position - cell)
        for left, right, fx in columns:
            upper = top[left] + (top[right] - top[left]) * fx
            lower = bottom[left] + (bottom[right] - bottom[left]) * fx
            field.append(upper + (lower - upper) * fy)
    return field


def fractal(rng, cells, octaves, stretch=1):
    """Octaves of value noise, each with twice the cells of the last, 0..1. `stretch` > 1 draws it out along x."""
    total = [0.0] * (SIZE * SIZE)
    weight, amplitude = 0.0, 1.0
    for octave in range(octaves):
        across = cells << octave
        layer = value_noise(rng, max(across // stretch, 1), min(across, SIZE))
        for i, value in enumerate(layer):
            total[i] += value * amplitude
        weight += amplitude
        amplitude *= 0.5
    return [value / weight for value in total]


def clamp01(value):
    return 0.0 if value < 0.0 else 1.0 if value > 1.0 else value


def lerp(a, b, t):
    return a + (b - a) * t


def mix_colour(a, b, t):
    return (lerp(a[0], b[0], t), lerp(a[1], b[1], t), lerp(a[2], b[2], t))


def band(value, low, high):
    """0 below low, 1 above high, smooth between."""
    return smooth(clamp01((value - low) / (high - low)))


# ---------------------------------------------------------------------------------------------------------------
# Output


def colour_rows(colours):
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for r, g, b in colours[y * SIZE:(y + 1) * SIZE]:
            row.extend((round(clamp01(r) * 255), round(clamp01(g) * 255), round(clamp01(b) * 255)))
        rows.append(bytes(row))
    return rows


def grey_rows(values):
    return [bytes(round(clamp01(v) * 255) for v in values[y * SIZE:(y + 1) * SIZE]) for y in range(SIZE)]


def normal_rows(height, strength):
    """A tangent-space normal map of a height field (1 = one picture width of height per unit), +Y up the picture."""
    rows = []
    for y in range(SIZE):
        above, below = ((y - 1) % SIZE) * SIZE, ((y + 1) % SIZE) * SIZE
        here = y * SIZE
        row = bytearray()
        for x in range(SIZE):
            du = (height[here + (x + 1) % SIZE] - height[here + (x - 1) % SIZE]) * 0.5 * strength
            # Rows run down the picture, and the picture's v runs up.
            dv = (height[above + x] - height[below + x]) * 0.5 * strength
            nx, ny, nz = -du, -dv, 1.0
            length = math.sqrt(nx * nx + ny * ny + nz * nz)
            row.extend(round((n / length * 0.5 + 0.5) * 255) for n in (nx, ny, nz))
        rows.append(bytes(row))
    return rows


# ---------------------------------------------------------------------------------------------------------------
# The surfaces: each returns (colours, height, roughness, normal strength).


def plaster(rng):
    blotches = fractal(rng, 4, 3)
    grain = fractal(rng, 32, 3)
    stains = fractal(rng, 2, 4)
    light, dark, stain = (0.80, 0.77, 0.70), (0.62, 0.60, 0.55), (0.55, 0.47, 0.33)
    colours, height, rough = [], [], []
    for b, g, s in zip(blotches, grain, stains):
        colour = mix_colour(dark, light, clamp01(b * 0.7 + g * 0.5))
        colour = mix_colour(colour, stain, band(s, 0.6, 0.8) * 0.6)
        colours.append(colour)
        height.append(g * 0.6 + b * 0.4)
        rough.append(0.8 + 0.15 * g)
    return colours, height, rough, 1.0


def wallpaper(rng):
    peel = fractal(rng, 4, 4)
    wear = fractal(rng, 16, 3)
    grain = fractal(rng, 32, 2)
    paper, stripe, motif = (0.46, 0.50, 0.38), (0.36, 0.40, 0.30), (0.58, 0.52, 0.36)
    under, edge = (0.70, 0.67, 0.60), (0.20, 0.18, 0.14)
    colours, height, rough = [], [], []
    for i, (p, w, g) in enumerate(zip(peel, wear, grain)):
        x, y = i % SIZE, i // SIZE
        # Stripes 32 pixels apart, and a small diamond between each pair every 32 rows.
        u, v = x % 32, y % 32
        colour = stripe if u < 6 else paper
        if abs(u - 19) + abs(v - 16) < 6:
            colour = motif
        colour = mix_colour(colour, (0.3, 0.27, 0.2), w * 0.35)
        torn = band(p, 0.64, 0.66)
        curl = band(p, 0.60, 0.64) * (1.0 - torn)
        colour = mix_colour(colour, edge, curl * 0.7)
        colour = mix_colour(colour, mix_colour(under, (0.5, 0.48, 0.42), g), torn)
        colours.append(colour)
        height.append((1.0 - torn) * 0.5 + g * 0.2 + curl * 0.3)
        rough.append(lerp(0.7 + 0.1 * w, 0.9, torn))
    return colours, height, rough, 4.0


def wood_floor(rng):
    planks = 8
    width = SIZE // planks
    rings = fractal(rng, 8, 3, stretch=8)
    fibres = fractal(rng, 64, 2, stretch=16)
    tint = [rng.uniform(-0.08, 0.08) for _ in range(planks)]
    joint = [rng.randrange(SIZE) for _ in range(planks)]
    light, dark = (0.52, 0.34, 0.19), (0.28, 0.16, 0.08)
    colours, height, rough = [], [], []
    for i, (r, f) in enumerate(zip(rings, fibres)):
        x, y = i % SIZE, i // SIZE
        plank = y // width
        across, along = y % width, (x - joint[plank]) % SIZE
        gap = across < 1 or along < 2
        grain = 0.5 + 0.5 * math.sin((r * 10.0 + f * 1.5) * math.pi)
        colour = mix_colour(dark, light, clamp01(grain * 0.6 + f * 0.4 + tint[plank]))
        if gap:
            colour = (0.08, 0.05, 0.03)
        colours.append(colour)
        height.append(0.0 if gap else 0.6 + grain * 0.05)
        rough.append(0.95 if gap else 0.55 + 0.2 * f)
    return colours, height, rough, 2.0


def concrete(rng):
    base = fractal(rng, 8, 4)
    pits = value_noise(rng, 128)
    stains = fractal(rng, 2, 3)
    colours, height, rough = [], [], []
    for b, p, s in zip(base, pits, stains):
        pit = band(p, 0.86, 0.92)
        grey = 0.42 + 0.2 * b - 0.18 * pit
        colour = (grey, grey, grey * 0.97)
        colour = mix_colour(colour, (0.3, 0.28, 0.24), band(s, 0.55, 0.75) * 0.5)
        colours.append(colour)
        height.append(b * 0.6 - pit * 0.5)
        rough.append(0.85 + 0.1 * b)
    return colours, height, rough, 1.5


def tiles(rng):
    per_side = 4
    tile = SIZE // per_side
    grout_width = 3
    dirt = fractal(rng, 8, 3)
    tint = [[rng.uniform(-0.05, 0.05) for _ in range(per_side)] for _ in range(per_side)]
    colours, height, rough = [], [], []
    for i, d in enumerate(dirt):
        x, y = i % SIZE, i // SIZE
        u, v = x % tile, y % tile
        grout = min(u, v, tile - 1 - u, tile - 1 - v) < grout_width / 2 + 0.5
        if grout:
            g = 0.32 - 0.12 * d
            colour = (g, g * 0.98, g * 0.92)
        else:
            t = tint[y // tile][x // tile]
            colour = (0.78 + t - 0.1 * d, 0.80 + t - 0.1 * d, 0.78 + t - 0.12 * d)
        colours.append(colour)
        height.append(0.0 if grout else 0.5)
        rough.append(0.9 if grout else 0.25 + 0.2 * d)
    return colours, height, rough, 2.0


def metal(rng):
    brushed = fractal(rng, 64, 2, stretch=32)
    rust = fractal(rng, 4, 4)
    pitting = fractal(rng, 32, 2)
    steel, rusty = (0.42, 0.43, 0.45), (0.38, 0.2, 0.09)
    colours, height, rough = [], [], []
    for b, r, p in zip(brushed, rust, pitting):
        amount = band(r + 0.2 * p, 0.62, 0.78)
        colour = mix_colour(tuple(c * (0.85 + 0.3 * b) for c in steel), rusty, amount)
        colours.append(colour)
        height.append(b * 0.2 + amount * (0.3 + 0.4 * p))
        rough.append(lerp(0.35 + 0.15 * b, 0.9, amount))
    return colours, height, rough, 2.0


def fabric(rng):
    stains = fractal(rng, 4, 4)
    fuzz = fractal(rng, 64, 2)
    cloth, stain = (0.42, 0.24, 0.22), (0.22, 0.15, 0.1)
    colours, height, rough = [], [], []
    for i, (s, f) in enumerate(zip(stains, fuzz)):
        x, y = i % SIZE, i // SIZE
        # A plain weave: threads 4 pixels wide, over and under in turn.
        warp = 0.5 + 0.5 * math.sin(x * math.pi / 2.0)
        weft = 0.5 + 0.5 * math.sin(y * math.pi / 2.0)
        over = warp if ((x // 4) + (y // 4)) % 2 == 0 else weft
        colour = tuple(c * (0.8 + 0.25 * over + 0.1 * f) for c in cloth)
        colour = mix_colour(colour, stain, band(s, 0.58, 0.72) * 0.8)
        colours.append(colour)
        height.append(over * 0.5 + f * 0.1)
        rough.append(0.92 + 0.06 * f)
    return colours, height, rough, 1.5


SURFACES = [
    ("plaster", plaster),
    ("wallpaper", wallpaper),
    ("wood_floor", wood_floor),
    ("concrete", concrete),
    ("tiles", tiles),
    ("metal", metal),
    ("fabric", fabric),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "textures")
    os.makedirs(folder, exist_ok=True)
    for index, (name, make) in enumerate(SURFACES):
        colours, height, rough, strength = make(random.Random(SEED * 100 + index))
        write_png(os.path.join(folder, name + "_color.png"), SIZE, SIZE, 3, colour_rows(colours))
        write_png(os.path.join(folder, name + "_normal.png"), SIZE, SIZE, 3, normal_rows(height, strength))
        write_png(os.path.join(folder, name + "_roughness.png"), SIZE, SIZE, 1, grey_rows(rough))
        print(name)


if __name__ == "__main__":
    main()
