#!/usr/bin/python3
"""Draws the progress bar's skin, eraser and frame pictures.

Run with Debian's python3 (python3-pil is only used to read the results
back): /usr/bin/python3 tools/make_progressbar_resources.py

The files are written byte by byte so that their form is fixed: GIF89a with
one global colour table and one image, no extension block, no interlacing;
BMP as uncompressed 24-bit bottom-up bitmaps.
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "progressbar")

WIDTH, HEIGHT = 8, 10
WHITE = (255, 255, 255)

# name, picture kinds 0/1/2, block top row, darkest row, bottom row, darkest row index
SKINS = [
    ("master", ("gif", "gif", "bmp"), (149, 233, 150), (41, 210, 44), (117, 226, 119), 5),
    ("blue", ("gif", "gif", "bmp"), (64, 159, 255), (0, 118, 236), (51, 153, 255), 5),
    ("bluemet", ("bmp", "bmp", "bmp"), (88, 145, 185), (9, 60, 45), (55, 117, 158), 5),
    ("goldmet", ("bmp", "bmp", "bmp"), (236, 211, 159), (216, 166, 47), (226, 195, 102), 5),
    ("grmet", ("gif", "gif", "bmp"), (149, 179, 142), (118, 166, 106), (152, 200, 140), 6),
    ("greymet", ("gif", "gif", "gif"), (203, 203, 203), (108, 108, 108), (168, 168, 168), 5),
    ("orangemet", ("gif", "gif", "gif"), (255, 233, 150), (255, 210, 45), (255, 226, 119), 5),
    ("redmet", ("gif", "gif", "bmp"), (233, 168, 127), (229, 126, 63), (235, 184, 154), 4),
]

# The green skin's block keeps its drawn rows exactly.
MASTER_ROWS = [
    (149, 233, 150), (124, 228, 126), (102, 223, 104), (78, 218, 80), (53, 213, 56),
    (41, 210, 44), (46, 211, 49), (65, 215, 68), (91, 221, 93), (117, 226, 119),
]

# Share of white mixed into the block colour, left column to right column.
PALE_WHITE = (0.72, 0.50)
MEDIUM_WHITE = (0.45, 0.25)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def smooth(t):
    # Eased so the rows bend gently into the darkest one instead of meeting at a kink.
    return t * t * (3 - 2 * t)


def block_rows(top, darkest, bottom, dark_row):
    rows = []
    for r in range(HEIGHT):
        if r <= dark_row:
            rows.append(lerp(top, darkest, smooth(r / dark_row)))
        else:
            rows.append(lerp(darkest, bottom, smooth((r - dark_row) / (HEIGHT - 1 - dark_row))))
    return rows


def tint(rows, share):
    left, right = share
    pixels = []
    for r in range(HEIGHT):
        line = []
        for x in range(WIDTH):
            t = left + (right - left) * x / (WIDTH - 1)
            line.append(lerp(rows[r], WHITE, t))
        pixels.append(line)
    return pixels


def uniform(rows):
    return [[rows[r]] * WIDTH for r in range(HEIGHT)]


def bmp_bytes(pixels):
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for line in reversed(pixels):  # bottom-up
        row = bytearray()
        for r, g, b in line:
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        body += row
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    head = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return head + info + bytes(body)


class BitWriter:
    def __init__(self):
        self.data = bytearray()
        self.acc = 0
        self.bits = 0

    def put(self, code, size):
        self.acc |= code << self.bits
        self.bits += size
        while self.bits >= 8:
            self.data.append(self.acc & 0xFF)
            self.acc >>= 8
            self.bits -= 8

    def flush(self):
        if self.bits:
            self.data.append(self.acc & 0xFF)
        self.acc = self.bits = 0
        return bytes(self.data)


def lzw(indices, min_size):
    clear = 1 << min_size
    end = clear + 1
    out = BitWriter()

    def fresh():
        return {(i,): i for i in range(clear)}, end + 1, min_size + 1

    table, next_code, size = fresh()
    out.put(clear, size)
    word = ()
    for k in indices:
        longer = word + (k,)
        if longer in table:
            word = longer
            continue
        out.put(table[word], size)
        if next_code < 4096:
            table[longer] = next_code
            next_code += 1
            # The decoder adds its entry one code later, so widen only past the limit.
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            out.put(clear, size)
            table, next_code, size = fresh()
        word = (k,)
    if word:
        out.put(table[word], size)
    out.put(end, size)
    return out.flush()


def gif_bytes(pixels):
    height = len(pixels)
    width = len(pixels[0])
    palette = []
    index = {}
    for line in pixels:
        for c in line:
            if c not in index:
                index[c] = len(palette)
                palette.append(c)
    bits = 1
    while (1 << bits) < len(palette):
        bits += 1
    palette += [(0, 0, 0)] * ((1 << bits) - len(palette))
    min_size = max(2, bits)

    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", width, height, 0x80 | 0x70 | (bits - 1), 0, 0)
    for c in palette:
        data += bytes(c)
    data += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0x00)
    data.append(min_size)
    stream = lzw([index[c] for line in pixels for c in line], min_size)
    for i in range(0, len(stream), 255):
        chunk = stream[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data.append(0)
    data.append(0x3B)
    return bytes(data)


def frame_pixels():
    w, h = 59, 13
    dark, mid, light = (107, 105, 107), (189, 190, 189), (239, 239, 239)
    soft, deep, corner = (173, 170, 165), (115, 117, 115), (123, 125, 123)
    p = [[WHITE] * w for _ in range(h)]
    for x in range(3, w - 3):
        p[0][x], p[1][x], p[2][x] = dark, mid, light
        p[11][x], p[12][x] = light, dark
    # The light line runs two rows deep at the bottom only at its ends; between
    # them row 10 belongs to the white inside.
    p[10][3] = p[10][w - 4] = light
    for y in range(3, h - 3):
        p[y][0], p[y][1], p[y][2] = dark, mid, light
        p[y][w - 3], p[y][w - 2], p[y][w - 1] = light, mid, dark
    top_left = [[WHITE, soft, corner], [soft, deep, mid], [corner, mid, mid]]
    bottom_left = [[corner, mid, light], [soft, deep, light], [WHITE, soft, corner]]
    for r in range(3):
        for c in range(3):
            p[r][c] = top_left[r][c]
            p[r][w - 1 - c] = top_left[r][c]
            p[10 + r][c] = bottom_left[r][c]
            p[10 + r][w - 1 - c] = bottom_left[r][c]
    return p


def skin_pictures(top, darkest, bottom, dark_row, name):
    rows = MASTER_ROWS if name == "master" else block_rows(top, darkest, bottom, dark_row)
    assert rows[0] == top and rows[dark_row] == darkest and rows[-1] == bottom, name
    pictures = [tint(rows, PALE_WHITE), tint(rows, MEDIUM_WHITE), uniform(rows)]
    # Row by row the three pictures share no colour, so a drawn slice tells its picture.
    for r in range(HEIGHT):
        sets = [set(pic[r]) for pic in pictures]
        assert not (sets[0] & sets[1] or sets[0] & sets[2] or sets[1] & sets[2]), (name, r)
    return pictures


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def check(name, pixels):
    try:
        from PIL import Image
    except ImportError:
        return
    with Image.open(os.path.join(OUT, name)) as im:
        im = im.convert("RGB")
        assert im.size == (len(pixels[0]), len(pixels)), name
        for y, line in enumerate(pixels):
            for x, c in enumerate(line):
                assert im.getpixel((x, y)) == c, (name, x, y)


def self_test():
    # A picture with more colours than fit in 8-bit codes makes the encoder widen its codes.
    import random
    rng = random.Random(7)
    pixels = [[(rng.randrange(4) * 80, rng.randrange(4) * 80, rng.randrange(8) * 30)
               for _ in range(64)] for _ in range(64)]
    write(".selftest.gif", gif_bytes(pixels))
    try:
        check(".selftest.gif", pixels)
    finally:
        os.remove(os.path.join(OUT, ".selftest.gif"))


def main():
    os.makedirs(OUT, exist_ok=True)
    self_test()
    made = []
    for name, kinds, top, darkest, bottom, dark_row in SKINS:
        for i, (kind, pixels) in enumerate(zip(kinds, skin_pictures(top, darkest, bottom, dark_row, name))):
            made.append((f"{name}{i}.{kind}", gif_bytes(pixels) if kind == "gif" else bmp_bytes(pixels), pixels))
    blank = [[WHITE] * WIDTH for _ in range(HEIGHT)]
    made.append(("blank.bmp", bmp_bytes(blank), blank))
    frame = frame_pixels()
    made.append(("img.bmp", bmp_bytes(frame), frame))
    for file_name, data, pixels in made:
        write(file_name, data)
        check(file_name, pixels)
    print(f"wrote {len(made)} pictures to {os.path.normpath(OUT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
