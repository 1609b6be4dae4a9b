#!/usr/bin/env python3
"""Draws the pictures of the sample courses as 24-bit BMP files (the legacy picture format).

Run from the repository root: python3 tools/pictures/make_pictures.py
"""
import struct
from pathlib import Path

GREEN, WHITE, BLACK, RED, GREY = (0, 110, 40), (255, 255, 255), (0, 0, 0), (200, 0, 0), (192, 192, 192)


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.rows = [[colour] * width for _ in range(height)]

    def rect(self, left, top, width, height, colour):
        for y in range(max(top, 0), min(top + height, self.height)):
            for x in range(max(left, 0), min(left + width, self.width)):
                self.rows[y][x] = colour

    def card(self, left, top, width, height, pip):
        self.rect(left - 1, top - 1, width + 2, height + 2, BLACK)
        self.rect(left, top, width, height, WHITE)
        self.rect(left + width // 2 - 3, top + height // 2 - 3, 6, 6, pip)

    def save(self, path):
        stride = (self.width * 3 + 3) // 4 * 4
        pixels = bytearray()
        for row in reversed(self.rows):  # BMP rows run bottom-up
            line = bytearray()
            for r, g, b in row:
                line += bytes((b, g, r))
            pixels += line + bytes(stride - len(line))
        header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(pixels),
                           2835, 2835, 0, 0)
        Path(path).write_bytes(header + info + pixels)


def card_table(path):
    """A table seen from above: North at the top, a hand of face-down cards at each seat."""
    c = Canvas(120, 120, GREY)
    c.rect(20, 20, 80, 80, GREEN)
    for n in range(4):
        c.card(38 + n * 12, 4, 8, 12, BLACK)      # North
        c.card(38 + n * 12, 104, 8, 12, BLACK)    # South
        c.card(4, 38 + n * 12, 12, 8, RED)        # West
        c.card(104, 38 + n * 12, 12, 8, RED)      # East
    c.save(path)


def points_chart(path):
    """The high-card points of the honours: four bars of heights 4, 3, 2 and 1."""
    c = Canvas(160, 120, WHITE)
    c.rect(10, 108, 140, 2, BLACK)  # the base line
    for n, points in enumerate((4, 3, 2, 1)):
        left = 16 + n * 36
        c.rect(left, 108 - points * 24, 24, points * 24, RED if n % 2 else BLACK)
        for mark in range(points):  # one white notch for each point
            c.rect(left + 10, 108 - mark * 24 - 14, 4, 4, WHITE)
    c.save(path)


if __name__ == "__main__":
    card_table("courses/TABLE.BMP")
    points_chart("courses/POINTS.BMP")
