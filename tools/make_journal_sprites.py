#!/usr/bin/env python3
"""Draws the pictures of the inventory bar and the journal into assets/sprites (PNG, RGBA, no outside libraries).

    python3 tools/make_journal_sprites.py

An empty inventory slot is a faint frame; a quest still to do is an open ring, a completed one a ring with a tick.
"""
import math

from make_sprites import ROOT, smooth_band, write_png

PALE = (236, 228, 205)


def empty_slot(size=64):
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            alpha = 0.55 if edge < 3 else 0.12
            row += bytes((*PALE, round(alpha * 255)))
        rows.append(bytes(row))
    return size, size, rows


def tick_distance(x, y, size):
    """Distance to the two strokes of a tick mark."""
    def segment(px, py, ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - ax - t * dx, py - ay - t * dy)
    s = size
    return min(segment(x, y, s * 0.30, s * 0.52, s * 0.45, s * 0.68), segment(x, y, s * 0.45, s * 0.68, s * 0.72, s * 0.34))


def quest_mark(done, size=64):
    centre = (size - 1) / 2.0
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            ring = smooth_band(math.hypot(x - centre, y - centre), size * 0.36, size * 0.44, 1.5)
            alpha = ring * 0.9
            if done:
                alpha = max(alpha, smooth_band(tick_distance(x, y, size), 0.0, size * 0.05, 1.5))
            row += bytes((*PALE, round(alpha * 255)))
        rows.append(bytes(row))
    return size, size, rows


def main():
    for name, draw in (("ui/slot_empty.png", empty_slot), ("ui/quest_active.png", lambda: quest_mark(False)),
                       ("ui/quest_done.png", lambda: quest_mark(True))):
        width, height, rows = draw()
        write_png(ROOT / name, width, height, rows)
        print("wrote", ROOT / name)


if __name__ == "__main__":
    main()
