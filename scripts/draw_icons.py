#!/usr/bin/python3
"""Draws the editor's button and message-box icons as GIF files under runtime/icon.

The pictures are drawn at four times their size, reduced, and given a hard transparency edge
(GIF knows only fully transparent or opaque pixels).  Run from anywhere:

    python3 scripts/draw_icons.py [output-root]

Needs the Python imaging library (Debian: python3-pil); only this script does.
"""

import math
import os
import sys

from PIL import Image, ImageDraw

SCALE = 4

BLUE = (47, 85, 151)        # outlines and pictograms
LIGHT = (222, 235, 247)     # paper and light fills
GREEN = (56, 142, 60)
RED = (211, 47, 47)
YELLOW = (255, 193, 7)
GREY = (96, 96, 96)


class Canvas:
    """A drawing surface in icon pixels; coordinates are scaled to the oversampled image."""

    def __init__(self, size, zoom=1):
        self.size = size
        self.zoom = zoom  # 2: the same picture on twice the pixels, for 200 % screens
        self.image = Image.new("RGBA", (size * zoom * SCALE, size * zoom * SCALE), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def _xy(self, points):
        k = SCALE * self.zoom
        return [(x * k, y * k) for x, y in points]

    def _w(self, width):
        return round(width * SCALE * self.zoom)

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=1.0):
        self.draw.rectangle(self._xy([(x0, y0), (x1, y1)]), fill=fill, outline=outline,
                            width=self._w(width) if outline else 0)

    def rounded(self, x0, y0, x1, y1, radius, fill=None, outline=None, width=1.0):
        self.draw.rounded_rectangle(self._xy([(x0, y0), (x1, y1)]), radius=radius * SCALE * self.zoom, fill=fill,
                                    outline=outline, width=self._w(width) if outline else 0)

    def polygon(self, points, fill):
        self.draw.polygon(self._xy(points), fill=fill)

    def line(self, points, fill, width):
        self.draw.line(self._xy(points), fill=fill, width=self._w(width), joint="curve")
        r = width * SCALE * self.zoom / 2
        for x, y in self._xy([points[0], points[-1]]):  # round caps
            self.draw.ellipse([x - r, y - r, x + r, y + r], fill=fill)

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=1.0):
        self.draw.ellipse(self._xy([(x0, y0), (x1, y1)]), fill=fill, outline=outline,
                          width=self._w(width) if outline else 0)

    def arc(self, x0, y0, x1, y1, start, end, fill, width):
        self.draw.arc(self._xy([(x0, y0), (x1, y1)]), start, end, fill=fill, width=self._w(width))

    def save_png(self, path):
        """Full alpha (PNG): the soft edge a GIF cannot hold."""
        side = self.size * self.zoom
        self.image.resize((side, side), Image.BOX).save(path, optimize=True)

    def save(self, path):
        small = self.image.resize((self.size, self.size), Image.BOX)
        pixels = small.load()
        for y in range(self.size):
            for x in range(self.size):
                r, g, b, a = pixels[x, y]
                pixels[x, y] = (r, g, b, 255) if a >= 128 else (0, 0, 0, 0)
        rgb = Image.new("RGB", small.size, (255, 0, 255))
        rgb.paste(small, mask=small.split()[3])
        paletted = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        # Reserve the last palette index for transparency.
        palette = paletted.getpalette()[: 255 * 3] + [255, 0, 255]
        out = Image.new("P", small.size, 255)
        out.putpalette(palette)
        src, dst = paletted.load(), out.load()
        for y in range(self.size):
            for x in range(self.size):
                if pixels[x, y][3]:
                    dst[x, y] = src[x, y]
        out.save(path, transparency=255)


# ---------------------------------------------------------------- button icons (32 x 32)

def icon_ok(c):
    c.line([(6, 17), (13, 24), (26, 8)], GREEN, 4.5)


def icon_cancel(c):
    c.line([(8, 8), (24, 24)], RED, 4.5)
    c.line([(24, 8), (8, 24)], RED, 4.5)


def floppy(c):
    c.polygon([(4, 4), (24, 4), (28, 8), (28, 28), (4, 28)], BLUE)
    c.rect(9, 4, 22, 12, fill=LIGHT)
    c.rect(18, 6, 20.5, 10.5, fill=BLUE)
    c.rect(8, 17, 24, 28, fill=(255, 255, 255))
    for y in (20, 23):
        c.line([(11, y), (21, y)], LIGHT, 1.2)


def icon_save(c):
    floppy(c)


def storage(c):
    """A drawer-like store at the bottom of the icon."""
    c.rounded(3, 18, 29, 29, 2, fill=BLUE)
    c.rect(6, 21, 26, 23, fill=LIGHT)
    c.ellipse(22.5, 24.5, 25.5, 27.5, fill=GREEN)


def icon_mem_in(c):
    storage(c)
    c.rect(13, 2, 19, 10, fill=GREEN)
    c.polygon([(8, 10), (24, 10), (16, 17)], GREEN)


def icon_mem_out(c):
    storage(c)
    c.polygon([(8, 9), (24, 9), (16, 1)], GREEN)
    c.rect(13, 9, 19, 17, fill=GREEN)


def icon_mem_import(c):
    """A package (a zipped page) whose contents go down into the store."""
    storage(c)
    c.rect(3, 2, 15, 15, fill=BLUE)
    c.rect(4.5, 3.5, 13.5, 13.5, fill=YELLOW)
    for y in (4, 7, 10):
        c.rect(8, y, 10, y + 1.5, fill=BLUE)
    c.rect(20, 1, 25, 9, fill=GREEN)
    c.polygon([(16, 9), (29, 9), (22.5, 16)], GREEN)


def page(c, x0, y0, x1, y1, fill=(255, 255, 255)):
    fold = 6
    c.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], BLUE)
    c.polygon([(x0 + 1.5, y0 + 1.5), (x1 - fold - 0.5, y0 + 1.5), (x1 - 1.5, y0 + fold + 0.5),
               (x1 - 1.5, y1 - 1.5), (x0 + 1.5, y1 - 1.5)], fill)
    c.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], BLUE)


def icon_new(c):
    page(c, 5, 2, 24, 29)
    c.ellipse(15, 15, 31, 31, fill=GREEN)
    c.rect(22, 18, 24, 28, fill=(255, 255, 255))
    c.rect(18, 22, 28, 24, fill=(255, 255, 255))


def icon_copy(c):
    page(c, 3, 2, 20, 23, fill=LIGHT)
    page(c, 11, 9, 28, 30)
    for y in (18, 22, 26):
        c.line([(14.5, y), (24, y)], LIGHT, 1.5)


def icon_trash(c):
    c.rect(5, 6, 27, 9, fill=BLUE)
    c.rect(12, 3, 20, 6, fill=BLUE)
    c.rect(14, 4.5, 18, 6, fill=LIGHT)
    c.polygon([(7, 10), (25, 10), (23, 29), (9, 29)], BLUE)
    for x in (12, 16, 20):
        c.rect(x - 0.8, 13, x + 0.8, 26, fill=LIGHT)


def icon_settings(c):
    cx = cy = 16
    teeth = 8
    points = []
    for i in range(teeth * 4):
        angle = 2 * math.pi * i / (teeth * 4)
        radius = 14.5 if (i % 4) in (0, 1) else 10.5
        points.append((cx + radius * math.cos(angle - math.pi / (teeth * 4)),
                       cy + radius * math.sin(angle - math.pi / (teeth * 4))))
    c.polygon(points, GREY)
    c.ellipse(cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5, fill=(255, 255, 255))


def icon_windowinfo(c):
    c.rect(2, 4, 29, 27, fill=BLUE)
    c.rect(4, 9, 27, 25, fill=(255, 255, 255))
    for x in (20, 24):
        c.ellipse(x - 1.2, 5.3, x + 1.2, 7.7, fill=LIGHT)
    c.ellipse(13.5, 10.5, 18.5, 15.5, fill=BLUE)
    c.rect(13.5, 16.5, 18.5, 23.5, fill=BLUE)


def icon_template(c):
    """A monitor holding a ready-made arrangement: a main window and five around it."""
    c.rounded(1, 4, 31, 26, 2, fill=BLUE)
    c.rect(13, 26, 19, 29, fill=BLUE)
    c.rect(8, 28.5, 24, 30.5, fill=BLUE)
    for x0, y0, x1, y1 in ((3.5, 6.5, 20, 17), (21.5, 6.5, 28.5, 11), (21.5, 12.5, 28.5, 17),
                           (3.5, 18.5, 11, 23.5), (12.5, 18.5, 20, 23.5), (21.5, 18.5, 28.5, 23.5)):
        c.rect(x0, y0, x1, y1, fill=LIGHT)
    c.rect(3.5, 6.5, 20, 17, fill=YELLOW)


def icon_arrange(c):
    """Three windows lined up on a common left edge, with the edge drawn."""
    c.rect(4, 2, 6, 30, fill=BLUE)
    c.rect(8, 4, 26, 10, fill=YELLOW)
    c.rect(8, 13, 20, 19, fill=LIGHT)
    c.rect(8, 22, 29, 28, fill=LIGHT)


def icon_print(c):
    """A printer with a sheet coming out that shows a layout's windows."""
    c.rect(7, 2, 25, 13, fill=BLUE)
    c.rect(8.5, 3.5, 23.5, 13, fill=(255, 255, 255))
    c.rect(10, 5, 15.5, 9, fill=YELLOW)
    c.rect(16.5, 5, 22, 9, fill=LIGHT)
    c.rect(2, 12, 30, 24, fill=BLUE)
    c.rect(25, 15, 27.5, 17, fill=GREEN)
    c.rect(7, 20, 25, 30, fill=BLUE)
    c.rect(8.5, 21.5, 23.5, 28.5, fill=(255, 255, 255))
    for y in (23.5, 26):
        c.rect(10, y, 22, y + 1, fill=GREY)


BUTTONS = {
    "32x32_ok.gif": icon_ok,
    "32x32_cancel.gif": icon_cancel,
    "32x32_save.gif": icon_save,
    "32x32_mem_in.gif": icon_mem_in,
    "32x32_mem_out.gif": icon_mem_out,
    "32x32_mem_import.gif": icon_mem_import,
    "32x32_new.gif": icon_new,
    "32x32_copy.gif": icon_copy,
    "32x32_trash.gif": icon_trash,
    "32x32_settings.gif": icon_settings,
    "32x32_windowinfo.gif": icon_windowinfo,
    "32x32_template.gif": icon_template,
    "32x32_arrange.gif": icon_arrange,
    "32x32_print.gif": icon_print,
}


# ---------------------------------------------------------------- message icons (64 x 64)

WHITE = (255, 255, 255)
INFO_BLUE = (25, 118, 210)


def msg_error(c):
    c.ellipse(3, 3, 61, 61, fill=RED)
    c.line([(21, 21), (43, 43)], WHITE, 7)
    c.line([(43, 21), (21, 43)], WHITE, 7)


def msg_warning(c):
    c.polygon([(32, 3), (62, 58), (2, 58)], YELLOW)
    c.polygon([(32, 3), (62, 58), (2, 58)], YELLOW)
    c.line([(32, 22), (32, 40)], (40, 40, 40), 6)
    c.ellipse(28.5, 45.5, 35.5, 52.5, fill=(40, 40, 40))


def msg_information(c):
    c.ellipse(3, 3, 61, 61, fill=INFO_BLUE)
    c.ellipse(28, 13, 36, 21, fill=WHITE)
    c.rect(28.5, 26, 35.5, 50, fill=WHITE)
    c.rect(24, 26, 35.5, 30, fill=WHITE)
    c.rect(24, 47, 40, 51, fill=WHITE)


def msg_question(c):
    c.ellipse(3, 3, 61, 61, fill=INFO_BLUE)
    c.arc(21, 12, 43, 34, 180, 45, WHITE, 6)
    c.line([(40, 30), (32, 36), (32, 41)], WHITE, 6)
    c.ellipse(28.5, 45.5, 35.5, 52.5, fill=WHITE)


MESSAGES = {
    "MsgBoxError.gif": msg_error,
    "MsgBoxWarning.gif": msg_warning,
    "MsgBoxInfo.gif": msg_information,
    "MsgBoxQust.gif": msg_question,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--2x-only"]
    root = args[0] if args else os.path.join(here, "..", "runtime", "icon")
    # The button and message icons once more at twice the pixels, beside the GIFs
    # ("NAME@2x.png"): the editor hands both to Qt, which picks the one that matches the screen's
    # scale.
    for folder, size, table in (("btn_img", 32, BUTTONS), ("msg_img", 64, MESSAGES)):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        for name, painter in table.items():
            canvas = Canvas(size, zoom=2)
            painter(canvas)
            twice = name.rsplit(".", 1)[0] + "@2x.png"
            canvas.save_png(os.path.join(root, folder, twice))
            print(os.path.join(folder, twice))
    if "--2x-only" in sys.argv[1:]:
        return
    for folder, size, table in (("btn_img", 32, BUTTONS), ("msg_img", 64, MESSAGES)):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        for name, painter in table.items():
            canvas = Canvas(size)
            painter(canvas)
            canvas.save(os.path.join(root, folder, name))
            print(os.path.join(folder, name))


if __name__ == "__main__":
    main()
