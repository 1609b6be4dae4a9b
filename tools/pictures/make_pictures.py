#!/usr/bin/env python3
"""Draws the pictures of the sample courses as 24-bit BMP files (the legacy picture format).

Run from the repository root: python3 tools/pictures/make_pictures.py
"""
import struct
from pathlib import Path

GREEN, WHITE, BLACK, RED, GREY = (0, 110, 40), (255, 255, 255), (0, 0, 0), (200, 0, 0), (192, 192, 192)


# Letters of five by seven pixels, enough for the pictures' labels.
GLYPHS = {
    " ": ["....."] * 7,
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
}


def in_suit(kind, x, y):
    """Whether the point (x, y), both from -1 to 1 with y downwards, lies in the suit's symbol."""
    def disc(cx, cy, r):
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "D":
        return abs(x) * 1.3 + abs(y) <= 1
    if kind == "H":
        return disc(-0.45, -0.35, 0.5) or disc(0.45, -0.35, 0.5) or (y >= -0.35 and abs(x) <= (1 - y) * 0.7)
    if kind == "S":
        return disc(-0.45, 0.2, 0.45) or disc(0.45, 0.2, 0.45) or (-1 <= y <= 0.2 and abs(x) <= (y + 1) * 0.75) \
            or (abs(x) <= 0.12 and y <= 1) or (y >= 0.8 and abs(x) <= (y - 0.6) * 1.2)
    if kind == "C":
        return disc(0, -0.5, 0.38) or disc(-0.5, 0.15, 0.38) or disc(0.5, 0.15, 0.38) \
            or (abs(x) <= 0.12 and y <= 1) or (y >= 0.8 and abs(x) <= (y - 0.6) * 1.2)
    raise ValueError(kind)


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

    def suit(self, cx, cy, r, kind):
        """A suit symbol of half-height r centred on (cx, cy): spades and clubs black, the red
        suits red."""
        colour = RED if kind in "HD" else BLACK
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if in_suit(kind, (x - cx) / r, (y - cy) / r) and 0 <= x < self.width and 0 <= y < self.height:
                    self.rows[y][x] = colour

    def text(self, left, top, words, colour, scale=1):
        """Words in the 5 by 7 letters of GLYPHS, each pixel a square of `scale`."""
        for n, letter in enumerate(words):
            for row, bits in enumerate(GLYPHS[letter]):
                for column, bit in enumerate(bits):
                    if bit == "#":
                        self.rect(left + (n * 6 + column) * scale, top + row * scale, scale, scale,
                                  colour)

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


def suit_ranks(path):
    """The four suits as a staircase going down from spades on the left to clubs on the right."""
    c = Canvas(176, 120, WHITE)
    for n, kind in enumerate("SHDC"):
        left, top = 6 + n * 42, 34 + n * 20
        c.rect(left, top, 38, 116 - top, GREEN)
        c.suit(left + 19, top - 16, 13, kind)
    c.rect(0, 116, 176, 4, BLACK)  # the floor
    c.save(path)


def point_scale(path):
    """The high-card points: a bar for each honour, its letter below and its points above."""
    c = Canvas(176, 140, WHITE)
    c.rect(8, 116, 160, 2, BLACK)  # the base line
    for n, (letter, points) in enumerate(zip("AKQJ", "4321")):
        left, height = 14 + n * 40, int(points) * 22
        c.rect(left, 116 - height, 28, height, RED if n % 2 else BLACK)
        c.text(left + 9, 116 - height - 18, points, BLACK, 2)
        c.text(left + 9, 122, letter, BLACK, 2)
    c.save(path)


def game_scores(path):
    """The scoring table of the games: for three notrump, four of a major and five of a minor, a
    block for each trick over the book as high as it scores (40 then 30 in notrump, 30 in a major,
    20 in a minor), reaching the dotted line of the 100 points that make a game."""
    c = Canvas(176, 164, WHITE)
    base = 136
    for x in range(0, 176, 4):  # the game line
        c.rect(x, base - 100, 2, 1, BLACK)
    c.text(0, base - 110, "100", BLACK)
    for n, (level, suits, scores) in enumerate((("3", "NT", (40, 30, 30)), ("4", "SH", (30,) * 4),
                                                 ("5", "DC", (20,) * 5))):
        left, top = 30 + n * 50, base
        for score in scores:
            c.rect(left, top - score + 1, 36, score - 1, GREEN)
            c.text(left + 12, top - score // 2 - 3, str(score), WHITE)
            top -= score
        c.text(left, base + 8, level, BLACK, 2)
        if suits == "NT":
            c.text(left + 12, base + 8, "NT", BLACK, 2)
        else:
            c.suit(left + 18, base + 15, 6, suits[0])
            c.suit(left + 32, base + 15, 6, suits[1])
    c.save(path)


if __name__ == "__main__":
    card_table("courses/TABLE.BMP")
    points_chart("courses/POINTS.BMP")
    suit_ranks("courses/SUITS.BMP")
    point_scale("courses/SCALE.BMP")
    game_scores("courses/SCORES.BMP")
