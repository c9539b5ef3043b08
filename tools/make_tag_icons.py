#!/usr/bin/env python3
"""Draws the payments list's tag icons, 16 by 16 pixels in 32-bit ICO files:
an empty box (UnTagged.ico) and the same box with a green tick (Tagged.ico).

    tools/make_tag_icons.py [folder]    (default: resources/images)

The drawing is plain data below, so the files can be made again exactly.
"""
import os
import struct
import sys

SIZE = 16
CLEAR = (0, 0, 0, 0)
BORDER = (64, 64, 64, 255)
PAPER = (255, 255, 255, 255)
TICK = (24, 140, 40, 255)


def box():
    img = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y in range(2, 14):
        for x in range(2, 14):
            edge = x in (2, 13) or y in (2, 13)
            img[y][x] = BORDER if edge else PAPER
    return img


def line(img, a, b, colour):
    """A line two pixels thick from a to b (x, y from the top left)."""
    (x0, y0), (x1, y1) = a, b
    steps = max(abs(x1 - x0), abs(y1 - y0)) * 4
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        for dx, dy in ((0, 0), (0, 1)):
            if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE:
                img[y + dy][x + dx] = colour


def tagged():
    img = box()
    line(img, (4, 7), (7, 10), TICK)
    line(img, (7, 10), (12, 3), TICK)
    return img


def ico(img):
    rows = b"".join(
        bytes((b, g, r, a)) for y in reversed(range(SIZE)) for (r, g, b, a) in img[y])
    mask = bytes(4 * SIZE)   # every pixel drawn by its alpha
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    data = header + rows + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(data), 6 + 16)
    return directory + entry + data


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "images")
    os.makedirs(folder, exist_ok=True)
    for name, img in (("Tagged.ico", tagged()), ("UnTagged.ico", box())):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(ico(img))


if __name__ == "__main__":
    main()
