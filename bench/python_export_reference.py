#!/usr/bin/env python3
"""The layout package of an edit-data file, made the way a peer would script it with Pillow and zipfile.

    python3 bench/python_export_reference.py FILE.mvdata OUT.mvpak [--settings SETUP.INI]

The same job as `mvlayout export`: the same entries in the same order, the same thumbnail pixels
and the same layout.json bytes, through the same work folder under $TEMP. It is the yardstick of
bench/export_vs_python.py and is checked against mvlayout entry by entry in the tests. It expects
a well-formed file: it has none of mvlayout's checks and error messages.
"""
import argparse
import configparser
import json
import math
import os
import pickle
import re
import shutil
import sys
import tempfile
import zipfile

from PIL import Image, ImageDraw

APP_FOLDER = "KIV-VELA_MV_Custom_Tool"
THUMBNAILS = (("", (200, 120), (5, 5)), ("s", (60, 36), (2, 2)))
MONITOR_FILL = (100, 100, 100)


def read_settings(path):
    look = {"back_color": (245, 245, 245), "outline_color": (0, 0, 0),
            "fill_color": (240, 240, 230), "outline_width": 1}
    if not path:
        return look
    ini = configparser.ConfigParser(interpolation=None)
    ini.read(path, encoding="utf-8")
    if not ini.has_section("image"):
        return look
    image = ini["image"]
    for key in ("back_color", "outline_color", "fill_color"):
        m = re.fullmatch(r"\((\d{1,3}),(\d{1,3}),(\d{1,3})\)", image.get(key, ""), re.ASCII)
        if m:
            look[key] = tuple(int(v) if int(v) <= 255 else 0 for v in m.groups())
    if "outline_width" in image:
        width = int(image["outline_width"])
        if width != 0:
            look["outline_width"] = width if 0 <= width <= 10 else 1
    return look


def thumbnail(canvas, windows, look, size, offset, path):
    width, height = size
    ox, oy = offset
    image = Image.new("RGB", size, look["back_color"])
    draw = ImageDraw.Draw(image)
    cw, ch = width - 2 * ox, height - 2 * oy
    ca, ma = cw / ch, canvas[0] / canvas[1]
    sw, sh, dx, dy = cw, ch, 0, 0
    if ma > ca:
        sh = cw / ma
        dy = ch - sh
    elif ma < ca:
        sw = ch * ma
        dx = cw - sw
    left, top = ox + dx / 2, oy + dy / 2
    monitor = (math.trunc(left), math.trunc(top),
               math.trunc(width - 1 - ox - dx / 2), math.trunc(height - 1 - oy - dy / 2))
    draw.rectangle(monitor, fill=MONITOR_FILL, outline=look["outline_color"],
                   width=2 * look["outline_width"])
    for w in reversed(windows):
        x0, y0 = math.trunc(sw * w[0]), math.trunc(sh * w[1])
        x1, y1 = math.trunc(sw * w[2]) - 1, math.trunc(sh * w[3]) - 1
        box = (math.trunc(left + x0), math.trunc(top + y0), math.trunc(left + x1), math.trunc(top + y1))
        if box[2] < box[0] or box[3] < box[1]:
            continue  # narrower than a pixel: nothing to draw
        draw.rectangle(box, fill=look["fill_color"], outline=look["outline_color"],
                       width=look["outline_width"])
    image.save(path, "PNG")


def export(collection, look, package):
    base = os.path.splitext(os.path.basename(package))[0]
    work = os.path.join(os.environ.get("TEMP") or tempfile.gettempdir(), APP_FOLDER, base)
    images = os.path.join(work, "images")
    os.makedirs(images, exist_ok=True)

    layouts = []
    for number in sorted(collection):
        record = collection[number]
        layout = record.get("layout") or {}
        if "window" not in layout or "canvas_size" not in layout:
            continue
        name = record["name"].replace("cmv", base)
        windows = [list(w) for w in layout["window"]]
        for suffix, size, offset in THUMBNAILS:
            thumbnail(layout["canvas_size"], windows, look, size, offset,
                      os.path.join(images, name + suffix + ".png"))
        layouts.append({"name": name, "layout": windows, "window": len(windows),
                        "thumbnail": name + ".png"})
    with open(os.path.join(work, "layout.json"), "w", encoding="ascii", newline="\r\n") as f:
        json.dump({"mv_layout": layouts}, f, indent=4)

    with zipfile.ZipFile(package, "w", zipfile.ZIP_STORED) as z:
        z.write(work, base + "/")
        z.write(images, base + "/images/")
        for png in sorted(n for n in os.listdir(images) if n.endswith(".png")):
            z.write(os.path.join(images, png), base + "/images/" + png)
        z.write(os.path.join(work, "layout.json"), base + "/layout.json")
    shutil.rmtree(work)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mvdata")
    parser.add_argument("package")
    parser.add_argument("--settings")
    args = parser.parse_args()
    look = read_settings(args.settings)
    with open(args.mvdata, "rb") as f:
        collection = pickle.load(f)
    export(collection, look, args.package)
    return 0


if __name__ == "__main__":
    sys.exit(main())
