#!/usr/bin/env python3
"""Draws the game's small interface sprites into assets/sprites (PNG, RGBA, no outside libraries).

    python3 tools/make_sprites.py

The HUD marker is a soft pale ring around a dot: readable over dark walls, quiet enough for a horror game.
The item icons are shown in the inventory bar; the note paper is drawn on notes lying in the levels.
"""
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sprites"


def write_png(path, width, height, pixels):
    """pixels: rows from the top, each a bytes object of width * 4 RGBA values."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                     chunk(b"IEND", b""))


def smooth_band(distance, inner, outer, softness):
    """1 inside [inner, outer], fading to 0 over `softness` pixels on either side."""
    if distance < inner:
        return max(0.0, 1.0 - (inner - distance) / softness)
    if distance > outer:
        return max(0.0, 1.0 - (distance - outer) / softness)
    return 1.0


def marker(size=64):
    centre = (size - 1) / 2.0
    colour = (236, 228, 205)
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            distance = math.hypot(x - centre, y - centre)
            ring = smooth_band(distance, size * 0.34, size * 0.42, 1.5)
            dot = smooth_band(distance, 0.0, size * 0.12, 1.5)
            alpha = max(ring * 0.85, dot)
            row += bytes((*colour, round(alpha * 255)))
        rows.append(bytes(row))
    return size, size, rows


def key_icon(size=64):
    """A brass key lying across the icon: a round bow on the left, the shaft and two teeth on the right."""
    colour = (196, 160, 82)
    bow = (size * 0.27, size * 0.5)
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            alpha = smooth_band(math.hypot(x - bow[0], y - bow[1]), size * 0.09, size * 0.19, 1.2)
            if size * 0.44 <= x <= size * 0.9 and abs(y - size * 0.5) <= size * 0.05:
                alpha = 1.0
            for tooth in (0.72, 0.84):
                if abs(x - size * tooth) <= size * 0.035 and size * 0.5 <= y <= size * 0.66:
                    alpha = 1.0
            row += bytes((*colour, round(alpha * 255)))
        rows.append(bytes(row))
    return size, size, rows


def note_paper(width=96, height=128):
    """A worn sheet of paper with a dog-eared corner and grey lines of handwriting, for notes lying in a level."""
    paper, ink = (214, 204, 180), (92, 84, 74)
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            # The upper right corner is folded away.
            if x - width * 0.78 > y:
                row += bytes((0, 0, 0, 0))
                continue
            colour = paper
            line = (y - height * 0.16) % (height * 0.085)
            if height * 0.16 <= y <= height * 0.86 and line < 1.6 and width * 0.12 <= x <= width * (0.84 - 0.1 * math.sin(y)):
                colour = ink
            shade = 1.0 - 0.12 * (x / width) - 0.06 * (y / height)
            row += bytes((*(round(c * shade) for c in colour), 255))
        rows.append(bytes(row))
    return width, height, rows


def main():
    for name, draw in (("hud/marker.png", marker), ("items/room_key.png", key_icon), ("notes/note_paper.png", note_paper)):
        width, height, rows = draw()
        write_png(ROOT / name, width, height, rows)
        print("wrote", ROOT / name)


if __name__ == "__main__":
    main()
