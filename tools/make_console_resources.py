#!/usr/bin/python3
"""Draws the console window's pictures: the unit photographs, the window icon
and the hand cursor, into resources/console/.

    /usr/bin/python3 tools/make_console_resources.py [--out DIR]

Needs Pillow (Debian: python3-pil) and the DejaVu fonts (fonts-dejavu-core).
The output is deterministic for a given Pillow/libjpeg; commit what it writes.
"""

import argparse
import math
import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont, ImageOps

FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Photographs are drawn at this multiple of their size and scaled down, which
# gives smooth edges without per-shape antialiasing.
SS = 3


def font(size):
    try:
        return ImageFont.truetype(FONT_PATH, size)
    except OSError:
        sys.exit(f"missing font {FONT_PATH} (install fonts-dejavu-core)")


def rgb_scale(colour, factor):
    return tuple(max(0, min(255, round(c * factor))) for c in colour)


def rgb_mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


# --- photographs -------------------------------------------------------------


class Scene:
    """An RGBA canvas addressed in final-picture pixels."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.img = Image.new("RGBA", (width * SS, height * SS))
        top, bottom = (250, 251, 253), (222, 226, 233)
        grad = Image.linear_gradient("L").resize(self.img.size)
        self.img = Image.composite(Image.new("RGBA", self.img.size, bottom),
                                   Image.new("RGBA", self.img.size, top), grad)

    @staticmethod
    def s(v):
        return round(v * SS)

    def box(self, x0, y0, x1, y1):
        return (self.s(x0), self.s(y0), self.s(x1), self.s(y1))

    def mask(self):
        return Image.new("L", self.img.size, 0)

    def paste(self, fill, mask):
        if isinstance(fill, tuple):
            fill = Image.new("RGBA", self.img.size, fill + (255,) if len(fill) == 3 else fill)
        self.img.paste(fill, (0, 0), mask)

    def shadow(self, cx, cy, rx, ry, strength=110):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.box(cx - rx, cy - ry, cx + rx, cy + ry), fill=strength)
        m = m.filter(ImageFilter.GaussianBlur(self.s(14)))
        self.paste((60, 64, 72), m)

    def draw(self):
        return ImageDraw.Draw(self.img)

    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS).convert("RGB")


def profile_image(size, values):
    """A greyscale map across a shape's width: values[i] for column i."""
    row = Image.new("L", (len(values), 1))
    row.putdata([max(0, min(255, round(v))) for v in values])
    return row.resize(size, Image.BILINEAR)


def cylinder_shading(scene, x0, x1, colour, mask, light=0.32, gloss=True):
    """Shades a vertical surface lit from the upper left, like a cylinder."""
    width = scene.s(x1) - scene.s(x0)
    values = []
    for i in range(width):
        u = (i + 0.5) / width * 2 - 1  # -1 .. 1 across the shape
        n = math.sqrt(max(0.0, 1 - u * u))
        lit = 0.55 + 0.45 * max(0.0, n * 0.9 + (-u) * 0.35)
        shine = math.exp(-((u + 0.45) / 0.16) ** 2) * 0.35 if gloss else 0
        values.append((lit + shine) * 200)
    shade = profile_image((width, scene.img.size[1]), values)
    full = Image.new("L", scene.img.size, 0)
    full.paste(shade, (scene.s(x0), 0))
    dark, light_c = rgb_scale(colour, 0.45), rgb_mix(colour, (255, 255, 255), 0.6)
    painted = ImageOps.colorize(full, black=dark, white=light_c, mid=colour, midpoint=150)
    scene.paste(painted.convert("RGBA"), mask)


def vertical_shading(scene, y0, y1, colour, mask, top=1.12, bottom=0.82):
    grad = Image.linear_gradient("L").resize((scene.img.size[0], scene.s(y1) - scene.s(y0)))
    full = Image.new("L", scene.img.size, 255)
    full.paste(grad, (0, scene.s(y0)))
    top_img = Image.new("RGBA", scene.img.size, rgb_scale(colour, top) + (255,))
    bot_img = Image.new("RGBA", scene.img.size, rgb_scale(colour, bottom) + (255,))
    scene.paste(Image.composite(bot_img, top_img, full), mask)


def dome(scene, cx, base_y, rx, ry, colour):
    """A ribbed translucent lens: the upper half of an ellipse."""
    m = scene.mask()
    md = ImageDraw.Draw(m)
    md.pieslice(scene.box(cx - rx, base_y - ry, cx + rx, base_y + ry), 180, 360, fill=255)
    # Light from the upper left: bright off-centre, deep colour at the rim.
    size = scene.s(max(rx, ry) * 4)
    radial = Image.radial_gradient("L").resize((size, size))
    hx, hy = cx - rx * 0.35, base_y - ry * 0.55
    shade = Image.new("L", scene.img.size, 255)
    shade.paste(radial, (scene.s(hx) - size // 2, scene.s(hy) - size // 2))
    shade = ImageOps.invert(shade)
    shade = shade.point(lambda v: max(0, min(255, (v - 128) * 2)))
    deep = rgb_scale(colour, 0.5)
    bright = rgb_mix(colour, (255, 255, 255), 0.45)
    painted = ImageOps.colorize(shade, black=deep, white=bright, mid=colour, midpoint=110)
    scene.paste(painted.convert("RGBA"), m)
    # Ribs of the lens.
    ribs = scene.mask()
    rd = ImageDraw.Draw(ribs)
    for k in (1, 2, 3, 4):
        r = rx * k / 5
        rd.arc(scene.box(cx - r, base_y - ry, cx + r, base_y + ry), 180, 360, fill=70, width=scene.s(2))
    ribs = Image.composite(ribs, Image.new("L", ribs.size, 0), m)
    scene.paste(rgb_scale(colour, 0.55), ribs)
    # Specular highlight.
    glint = scene.mask()
    ImageDraw.Draw(glint).ellipse(
        scene.box(hx - rx * 0.16, hy - ry * 0.22, hx + rx * 0.12, hy + ry * 0.18), fill=210)
    glint = glint.filter(ImageFilter.GaussianBlur(scene.s(5)))
    scene.paste((255, 255, 255), glint)
    # Inner lamp glow.
    glow = scene.mask()
    ImageDraw.Draw(glow).ellipse(
        scene.box(cx - rx * 0.3, base_y - ry * 0.45, cx + rx * 0.3, base_y + ry * 0.05), fill=90)
    glow = glow.filter(ImageFilter.GaussianBlur(scene.s(10)))
    glow = Image.composite(glow, Image.new("L", glow.size, 0), m)
    scene.paste(rgb_mix(colour, (255, 250, 220), 0.7), glow)


def ring(scene, cx, y0, y1, rx, colour=(170, 174, 180)):
    """The bezel under a lens."""
    m = scene.mask()
    ImageDraw.Draw(m).rounded_rectangle(scene.box(cx - rx, y0, cx + rx, y1), radius=scene.s(4), fill=255)
    cylinder_shading(scene, cx - rx, cx + rx, colour, m)


def rounded_box(scene, x0, y0, x1, y1, radius, colour):
    m = scene.mask()
    ImageDraw.Draw(m).rounded_rectangle(scene.box(x0, y0, x1, y1), radius=scene.s(radius), fill=255)
    vertical_shading(scene, y0, y1, colour, m)
    # Soft rim light on the left edge, darker right edge.
    edge = scene.mask()
    ImageDraw.Draw(edge).rounded_rectangle(scene.box(x0, y0, x1, y1), radius=scene.s(radius),
                                           outline=255, width=scene.s(3))
    scene.paste((120, 124, 132), edge.point(lambda v: v * 0.5))
    return m


def round_body(scene, cx, y0, y1, rx, ry, colour):
    """A short vertical cylinder seen slightly from above."""
    m = scene.mask()
    d = ImageDraw.Draw(m)
    d.rectangle(scene.box(cx - rx, y0, cx + rx, y1), fill=255)
    d.ellipse(scene.box(cx - rx, y1 - ry, cx + rx, y1 + ry), fill=255)
    cylinder_shading(scene, cx - rx, cx + rx, colour, m)
    top = scene.mask()
    ImageDraw.Draw(top).ellipse(scene.box(cx - rx, y0 - ry, cx + rx, y0 + ry), fill=255)
    scene.paste(rgb_mix(colour, (255, 255, 255), 0.35), top)
    rim = scene.mask()
    ImageDraw.Draw(rim).ellipse(scene.box(cx - rx, y0 - ry, cx + rx, y0 + ry), outline=255, width=scene.s(2))
    scene.paste(rgb_scale(colour, 0.7), rim)


def hole_grille(scene, cx, cy, radius, pitch, hole):
    d = scene.draw()
    n = int(radius // pitch)
    for j in range(-n, n + 1):
        for i in range(-n, n + 1):
            x = cx + i * pitch + (pitch / 2 if j % 2 else 0)
            y = cy + j * pitch * 0.87
            if (x - cx) ** 2 + (y - cy) ** 2 > radius ** 2:
                continue
            d.ellipse(scene.box(x - hole, y - hole + 1, x + hole, y + hole + 1), fill=(235, 237, 240))
            d.ellipse(scene.box(x - hole, y - hole, x + hole, y + hole), fill=(40, 42, 46))


def slot_grille(scene, cx, y0, rows, half_width, pitch=11, thickness=5):
    d = scene.draw()
    for k in range(rows):
        y = y0 + k * pitch
        d.rounded_rectangle(scene.box(cx - half_width, y + 1, cx + half_width, y + thickness + 1),
                            radius=scene.s(thickness / 2), fill=(232, 234, 238))
        d.rounded_rectangle(scene.box(cx - half_width, y, cx + half_width, y + thickness),
                            radius=scene.s(thickness / 2), fill=(45, 47, 52))


def label(scene, cx, cy, text, size, plate=(42, 72, 140), ink=(255, 255, 255), pad=8):
    f = font(scene.s(size))
    d = scene.draw()
    l, t, r, b = d.textbbox((0, 0), text, font=f)
    w, h = (r - l) / SS, (b - t) / SS
    box = (cx - w / 2 - pad, cy - h / 2 - pad * 0.6, cx + w / 2 + pad, cy + h / 2 + pad * 0.6)
    d.rounded_rectangle(scene.box(*box), radius=scene.s(5), fill=plate)
    d.text((scene.s(cx - w / 2) - l, scene.s(cy - h / 2) - t), text, font=f, fill=ink)


def bezier(p0, p1, p2, p3, steps=80):
    pts = []
    for k in range(steps + 1):
        t = k / steps
        a, b, c, e = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + e * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + e * p3[1]))
    return pts


def cable(scene, points, width, colour=(48, 50, 56)):
    d = scene.draw()
    pts = [(scene.s(x), scene.s(y)) for x, y in points]
    d.line(pts, fill=colour, width=scene.s(width), joint="curve")
    for x, y in (pts[0], pts[-1]):
        r = scene.s(width) / 2
        d.ellipse((x - r, y - r, x + r, y + r), fill=colour)
    hi = [(x - scene.s(width) * 0.2, y - scene.s(width) * 0.2) for x, y in pts]
    d.line(hi, fill=rgb_mix(colour, (255, 255, 255), 0.3), width=max(1, scene.s(width * 0.25)))


def usb_plug(scene, x, y):
    """A USB-A plug lying to the right of (x, y), its metal end pointing right."""
    d = scene.draw()
    d.rounded_rectangle(scene.box(x, y - 17, x + 48, y + 17), radius=scene.s(7), fill=(40, 42, 48))
    d.rounded_rectangle(scene.box(x + 4, y - 13, x + 44, y - 7), radius=scene.s(3), fill=(72, 75, 84))
    m = scene.mask()
    ImageDraw.Draw(m).rectangle(scene.box(x + 46, y - 13, x + 96, y + 13), fill=255)
    vertical_shading(scene, y - 13, y + 13, (196, 200, 206), m, top=1.15, bottom=0.75)
    d.rectangle(scene.box(x + 60, y - 7, x + 70, y - 2), fill=(70, 72, 78))
    d.rectangle(scene.box(x + 78, y - 7, x + 88, y - 2), fill=(70, 72, 78))
    # The trident mark on the boot.
    c = (210, 212, 218)
    d.line(scene.box(x + 12, y + 4, x + 36, y + 4), fill=c, width=scene.s(2))
    d.polygon([(scene.s(x + 40), scene.s(y + 4)), (scene.s(x + 34), scene.s(y + 1)),
               (scene.s(x + 34), scene.s(y + 7))], fill=c)
    d.line([(scene.s(x + 18), scene.s(y + 4)), (scene.s(x + 22), scene.s(y - 1)),
            (scene.s(x + 28), scene.s(y - 1))], fill=c, width=scene.s(2))
    d.line([(scene.s(x + 22), scene.s(y + 4)), (scene.s(x + 26), scene.s(y + 9)),
            (scene.s(x + 31), scene.s(y + 9))], fill=c, width=scene.s(2))


def db9_plug(scene, x, y):
    """A nine-pin D-sub plug, face on, centred at (x, y)."""
    d = scene.draw()
    d.rounded_rectangle(scene.box(x - 62, y - 26, x + 62, y + 26), radius=scene.s(5), fill=(180, 184, 190))
    for sx in (x - 50, x + 50):
        d.ellipse(scene.box(sx - 8, y - 8, sx + 8, y + 8), fill=(120, 124, 130))
        d.ellipse(scene.box(sx - 4, y - 4, sx + 4, y + 4), fill=(70, 72, 78))
    shell = [(x - 36, y - 18), (x + 36, y - 18), (x + 30, y + 18), (x - 30, y + 18)]
    d.polygon([(scene.s(px), scene.s(py)) for px, py in shell], fill=(92, 96, 104))
    inner = [(x - 32, y - 15), (x + 32, y - 15), (x + 27, y + 15), (x - 27, y + 15)]
    d.polygon([(scene.s(px), scene.s(py)) for px, py in inner], fill=(30, 50, 110))
    for k in range(5):
        px = x - 22 + k * 11
        d.ellipse(scene.box(px - 3, y - 9, px + 3, y - 3), fill=(230, 200, 110))
    for k in range(4):
        px = x - 16.5 + k * 11
        d.ellipse(scene.box(px - 3, y + 3, px + 3, y + 9), fill=(230, 200, 110))


def terminal_block(scene, x, y, wires):
    """A green screw terminal block, left edge at x, centred on y; gives the wire entries."""
    d = scene.draw()
    n = len(wires)
    w = n * 22 + 8
    m = scene.mask()
    ImageDraw.Draw(m).rounded_rectangle(scene.box(x, y - 20, x + w, y + 20), radius=scene.s(3), fill=255)
    vertical_shading(scene, y - 20, y + 20, (40, 150, 80), m)
    for k in range(n):
        sx = x + 15 + k * 22
        d.ellipse(scene.box(sx - 8, y - 14, sx + 8, y + 2), fill=(200, 204, 210))
        d.line(scene.box(sx - 6, y - 6, sx + 6, y - 6), fill=(90, 94, 100), width=scene.s(3))
        d.rectangle(scene.box(sx - 7, y + 6, sx + 7, y + 16), fill=(20, 70, 40))
    return [(x + 15 + k * 22, y + 12) for k in range(n)]


def wires(scene, ends, starts, colours, width=6):
    for (ex, ey), (sx, sy), c in zip(ends, starts, colours):
        pts = bezier((sx, sy), (sx, sy + 25), (ex, ey + 30), (ex, ey))
        cable(scene, pts, width, c)


RS485_WIRES = [(210, 40, 40), (40, 40, 44), (230, 190, 30), (40, 110, 200)]

RED = (222, 34, 30)
AMBER = (246, 150, 18)
GREEN = (36, 168, 70)
BLUE = (34, 104, 218)
HOUSING = (226, 228, 232)
DARK_HOUSING = (82, 86, 94)


def square_unit(interface, lens, housing=HOUSING):
    """Variants 0 to 2: square housing, the interface drawn beside it."""
    sc = Scene(460, 460)
    sc.shadow(205, 372, 150, 20)
    cx = 190
    # Cable leaves the bottom of the body before the body is drawn over it.
    if interface == "usb":
        cable(sc, bezier((cx + 60, 340), (cx + 70, 420), (250, 410), (300, 402)), 12)
    elif interface == "rs232":
        cable(sc, bezier((cx + 60, 340), (cx + 60, 405), (250, 396), (282, 396)), 14)
    rounded_box(sc, 70, 160, 310, 360, 20, housing)
    ring(sc, cx, 140, 166, 92)
    dome(sc, cx, 142, 84, 112, lens)
    hole_grille(sc, cx - 56, 238, 42, 13, 3.6)
    texts = {"usb": "USB", "rs232": "RS-232", "rs485": "RS-485"}
    label(sc, cx + 58, 236, texts[interface], 20 if interface != "usb" else 24)
    label(sc, cx, 318, "ALARM", 18, plate=(200, 40, 36))
    if interface == "usb":
        usb_plug(sc, 300, 402)
    elif interface == "rs232":
        db9_plug(sc, 352, 396)
    else:
        ends = terminal_block(sc, 318, 318, RS485_WIRES)
        wires(sc, [(360, 430), (372, 432), (384, 434), (396, 436)], ends, RS485_WIRES)
    return sc.result()


def round_unit(interface, lens, width=460):
    """Variants 3 to 7: round housing."""
    sc = Scene(width, 460)
    cx = width / 2 - (20 if interface != "wireless" else 10)
    sc.shadow(cx + 10, 388, 140, 20)
    if interface == "usb":
        cable(sc, bezier((cx + 40, 370), (cx + 50, 430), (cx + 90, 420), (cx + 120, 416)), 12)
    if interface == "wireless":
        # Whip antenna on the right shoulder.
        d = sc.draw()
        ax, ay = cx + 96, 212
        d.rounded_rectangle(sc.box(ax - 12, ay - 18, ax + 12, ay + 8), radius=sc.s(4), fill=(60, 62, 68))
        pts = [(sc.s(ax - 5), sc.s(ay - 14)), (sc.s(ax + 5), sc.s(ay - 14)),
               (sc.s(ax + 22), sc.s(36)), (sc.s(ax + 12), sc.s(34))]
        d.polygon(pts, fill=(30, 31, 34))
        d.ellipse(sc.box(ax + 9, 26, ax + 25, 42), fill=(30, 31, 34))
        d.line([(sc.s(ax - 1), sc.s(ay - 14)), (sc.s(ax + 14), sc.s(40))], fill=(96, 98, 106), width=sc.s(2))
    round_body(sc, cx, 206, 362, 118, 26, HOUSING)
    ring(sc, cx, 186, 212, 100)
    dome(sc, cx, 190, 92, 126, lens)
    slot_grille(sc, cx, 246, 4, 58)
    texts = {"usb": "USB", "rs485": "RS-485", "wireless": "WIRELESS"}
    label(sc, cx, 322, texts[interface], 22 if interface != "wireless" else 18)
    if interface == "usb":
        usb_plug(sc, cx + 118, 416)
    elif interface == "rs485":
        ends = terminal_block(sc, cx + 98, 366, RS485_WIRES)
        wires(sc, [(cx + 140, 438), (cx + 152, 440), (cx + 164, 442), (cx + 176, 444)], ends, RS485_WIRES)
    else:
        # Signal rings from the antenna tip.
        d = sc.draw()
        tx, ty = cx + 113, 34
        for r in (22, 36):
            d.arc(sc.box(tx - r, ty - r, tx + r, ty + r), 300, 30, fill=BLUE, width=sc.s(5))
            d.arc(sc.box(tx - r, ty - r, tx + r, ty + r), 150, 240, fill=BLUE, width=sc.s(5))
    return sc.result()


def flat_unit(lens):
    """Variant 8: flat-round housing, RS-485."""
    sc = Scene(460, 460)
    cx = 215
    sc.shadow(cx + 10, 366, 190, 24)
    round_body(sc, cx, 262, 330, 180, 44, HOUSING)
    # Sounder holes around the side band.
    d = sc.draw()
    for k in range(-6, 7):
        x = cx + k * 24
        y = 300 + 40 * (1 - math.sqrt(max(0.0, 1 - (x - cx) ** 2 / 180 ** 2))) * 0.25
        if abs(k) >= 3:
            d.ellipse(sc.box(x - 4, y - 4, x + 4, y + 4), fill=(44, 46, 50))
    label(sc, cx, 302, "RS-485", 18)
    ring(sc, cx, 240, 266, 124, colour=(160, 164, 170))
    dome(sc, cx, 246, 112, 100, lens)
    ends = terminal_block(sc, cx + 130, 356, RS485_WIRES)
    wires(sc, [(cx + 168, 440), (cx + 180, 442), (cx + 192, 444), (cx + 204, 446)], ends, RS485_WIRES)
    return sc.result()


PHOTOS = {
    "photo0.jpg": lambda: square_unit("usb", RED),
    "photo1.jpg": lambda: square_unit("rs232", AMBER, DARK_HOUSING),
    "photo2.jpg": lambda: square_unit("rs485", GREEN),
    "photo3.jpg": lambda: round_unit("usb", RED, width=403),
    "photo4_7.jpg": lambda: round_unit("rs485", AMBER),
    "photo5_6.jpg": lambda: round_unit("wireless", BLUE),
    "photo8.jpg": lambda: flat_unit(RED),
}


# --- window icon -------------------------------------------------------------

ICON_SIZES = (48, 32, 16)
ICON_DEPTHS = (4, 8, 32)

# The sixteen colours of the standard 4-bpp icon palette.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def icon_picture(size):
    """A red warning light on its base, signal waves to its upper right."""
    k = 8  # supersampling
    big = size * k
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    u = big / 16  # one pixel of the 16 x 16 image

    def b(x0, y0, x1, y1):
        return (round(x0 * u), round(y0 * u), round(x1 * u), round(y1 * u))

    outline = (70, 16, 12, 255)
    # Lens, standing on the base.
    d.pieslice(b(1.5, 4.5, 10.5, 19.5), 180, 360, fill=(226, 30, 26, 255), outline=outline,
               width=max(1, round(0.8 * u)))
    d.ellipse(b(3.4, 6.6, 5.6, 8.8), fill=(255, 205, 195, 255))
    # Base.
    d.rounded_rectangle(b(0.5, 11.5, 11.5, 15.5), radius=round(0.8 * u), fill=(72, 76, 84, 255),
                        outline=(30, 32, 36, 255), width=max(1, round(0.7 * u)))
    d.rectangle(b(1.6, 12.9, 10.4, 13.7), fill=(150, 156, 166, 255))
    # Signal waves.
    wave = (24, 84, 232, 255)
    cx, cy = 8.6, 8.2
    for r in (3.6, 6.4):
        d.arc(b(cx - r, cy - r, cx + r, cy + r), 276, 352, fill=wave, width=round(1.2 * u))
    img = img.resize((size, size), Image.BOX)
    # Hard edges: the palette images only know opaque or transparent.
    alpha = img.getchannel("A").point(lambda a: 255 if a >= 96 else 0)
    img.putalpha(alpha)
    return img


def nearest(palette, colour):
    return min(range(len(palette)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))


def palette_pixels(img, depth):
    """Indices and palette for a 4- or 8-bpp entry."""
    pixels = list(img.getdata())
    if depth == 4:
        palette = VGA16
        return [nearest(palette, p[:3]) if p[3] else 0 for p in pixels], palette
    opaque = Image.new("RGB", img.size, (0, 0, 0))
    opaque.paste(img, (0, 0), img)
    q = opaque.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    flat = q.getpalette()[: 3 * 255]
    palette = [(0, 0, 0)] + [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    return [q.getpixel((i % img.size[0], i // img.size[0])) + 1 if p[3] else 0
            for i, p in enumerate(pixels)], palette


def pack_rows(width, height, depth, value_at):
    """Bottom-up rows of `depth`-bit values, each padded to four bytes."""
    stride = ((width * depth + 31) // 32) * 4
    out = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            v = value_at(x, y)
            if depth == 32:
                row[x * 4:x * 4 + 4] = v
            else:
                bit = x * depth
                row[bit // 8] |= v << (8 - depth - bit % 8)
        out += row
    return bytes(out)


def bmp_entry(img, depth):
    """A BMP-based icon or cursor image: header, palette, XOR bitmap, AND mask."""
    w, h = img.size
    rgba = img.load()
    if depth == 32:
        palette = []
        xor = pack_rows(w, h, 32, lambda x, y: bytes((rgba[x, y][2], rgba[x, y][1], rgba[x, y][0], rgba[x, y][3])))
    elif depth == 1:
        palette = [(0, 0, 0), (255, 255, 255)]
        xor = pack_rows(w, h, 1, lambda x, y: 1 if rgba[x, y][3] and rgba[x, y][0] >= 128 else 0)
    else:
        indices, palette = palette_pixels(img, depth)
        xor = pack_rows(w, h, depth, lambda x, y: indices[y * w + x])
    and_mask = pack_rows(w, h, 1, lambda x, y: 0 if rgba[x, y][3] else 1)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, depth, 0, len(xor) + len(and_mask),
                         0, 0, len(palette), 0)
    pal = b"".join(bytes((bl, g, r, 0)) for r, g, bl in palette)
    return header + pal + xor + and_mask


def write_ico(path):
    entries = []
    for size in ICON_SIZES:
        pic = icon_picture(size)
        for depth in ICON_DEPTHS:
            entries.append((size, depth, bmp_entry(pic, depth)))
    offset = 6 + 16 * len(entries)
    out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
    for size, depth, data in entries:
        colours = 16 if depth == 4 else 0
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, depth, len(data), offset)
        offset += len(data)
    for _, _, data in entries:
        out += data
    path.write_bytes(bytes(out))


# --- hand cursor -------------------------------------------------------------

# '#' black outline, '.' white fill, blank transparent. The fingertip is (13, 9).
HAND = [
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "            ###",
    "           #...#",
    "           #...#",
    "           #...#",
    "           #...#",
    "           #...####",
    "           #...#...####",
    "           #...#...#...###",
    "           #...#...#...#..#",
    "     ###   #...#...#...#..#",
    "    #...#  #..............#",
    "    #....# #..............#",
    "     #....##..............#",
    "     #....................#",
    "      #...................#",
    "      #...................#",
    "       #.................#",
    "        #...............#",
    "        #...............#",
    "         #.............#",
    "         #.............#",
    "         #.............#",
    "         ###############",
]
HOT_SPOT = (13, 9)


def hand_picture():
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    for y, row in enumerate(HAND):
        for x, ch in enumerate(row.ljust(32)):
            if ch == "#":
                img.putpixel((x, y), (0, 0, 0, 255))
            elif ch == ".":
                img.putpixel((x, y), (255, 255, 255, 255))
    assert img.getpixel(HOT_SPOT)[3] == 255, "hot spot must lie on the hand"
    return img


def write_cur(path):
    data = bmp_entry(hand_picture(), 1)
    out = struct.pack("<HHH", 0, 2, 1)
    out += struct.pack("<BBBBHHII", 32, 32, 2, 0, HOT_SPOT[0], HOT_SPOT[1], len(data), 6 + 16)
    path.write_bytes(out + data)


def main():
    default_out = Path(__file__).resolve().parent.parent / "resources" / "console"
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=default_out)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for name, make in PHOTOS.items():
        make().save(args.out / name, "JPEG", quality=90, optimize=True)
    write_ico(args.out / "icon.ico")
    write_cur(args.out / "hand.cur")
    for name in list(PHOTOS) + ["icon.ico", "hand.cur"]:
        print(args.out / name)


if __name__ == "__main__":
    main()
