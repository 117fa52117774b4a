#!/usr/bin/env python3
"""Writes the fuzz seeds that show each refusal of the strict zip reader and the bounded import
(issue 26), and long settings files, so that the fuzzers start next to every rule:

    python3 fuzz/make_seeds.py      # rewrites fuzz/package_seeds/strict-*.mvpak, settings_seeds/long-*.ini

Given the built mvlayout, it also writes packages of a real size (80 layouts of 32 windows, as
mvlayout exports them with stored entries, and the same entries deflated), so that the package
fuzzer starts from what users have rather than from a few hundred bytes:

    python3 fuzz/make_seeds.py --mvlayout build/src/cli/mvlayout   # adds package_seeds/real-*.mvpak

Each package seed is one small, well-formed package with one fault put in (or a legal form that
is close to one: data descriptors, the 64-bit records, a comment).
"""
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGES = os.path.join(HERE, "package_seeds")
SETTINGS = os.path.join(HERE, "settings_seeds")

JSON = (b'{"mv_layout": [{"name": "P001", "window": 1, "layout": [[0, 0, 0.5, 0.5]], '
        b'"thumbnail": "P001.png"}]}')


def png(width, height, extra_zeros=0):
    """A black RGB picture; its image stream goes on for extra_zeros bytes past the last row."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"\0" * (height * (width * 3 + 1) + extra_zeros)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def package(entries, **options):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, **options) as z:
        for name, data in entries:
            if name.endswith("/"):
                z.writestr(zipfile.ZipInfo(name), b"")
            else:
                z.writestr(name, data)
    return bytearray(out.getvalue())


def base():
    return package([("P/", b""), ("P/images/", b""), ("P/images/P001.png", png(200, 120)), ("P/layout.json", JSON)])


def offsets(data, signature):
    at, found = 0, []
    while True:
        at = data.find(signature, at)
        if at < 0:
            return found
        found.append(at)
        at += 1


def put(data, at, value, size):
    data[at:at + size] = value.to_bytes(size, "little")
    return data


LOCAL, CENTRAL, END = b"PK\x03\x04", b"PK\x01\x02", b"PK\x05\x06"


def local_name_differs():
    d = base()
    at = offsets(d, LOCAL)[3] + 30
    d[at:at + 13] = b"P/../evil.js\x6e"[:13]
    return d


def overlapping_entries():
    # Two central records of one name point at one local header (the overlapping-entry zip bomb).
    import warnings
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        d = package([("P/layout.json", JSON), ("P/layout.json", JSON)])
    centrals = offsets(d, CENTRAL)
    return put(d, centrals[1] + 42, 0, 4)


def data_into_directory():
    d = base()
    local = offsets(d, LOCAL)[3]
    central = offsets(d, CENTRAL)[3]
    size = int.from_bytes(d[local + 18:local + 22], "little") + 40
    put(d, local + 18, size, 4)
    return put(d, central + 20, size, 4)


def utf8_flag_on_bytes():
    d = package([("P/\xfcber.png", b"x"), ("P/layout.json", JSON)])
    for at in offsets(d, LOCAL):
        put(d, at + 6, 0x0800, 2)
    for at in offsets(d, CENTRAL):
        put(d, at + 8, 0x0800, 2)
    for at in offsets(d, b"P/\xc3\xbc"):
        d[at + 2:at + 4] = b"\xfc\xfc"
    return d


def version_needed_64():
    d = base()
    return put(d, offsets(d, CENTRAL)[3] + 6, 64, 2)


def flag_bit_5():
    d = base()
    put(d, offsets(d, LOCAL)[3] + 6, 0x20, 2)
    return put(d, offsets(d, CENTRAL)[3] + 8, 0x20, 2)


def one_damaged_disk_field():
    d = base()
    return put(d, offsets(d, END)[-1] + 4, 1, 2)


def split_archive():
    d = base()
    end = offsets(d, END)[-1]
    put(d, end + 4, 1, 2)
    return put(d, end + 6, 1, 2)


def comment_past_end():
    d = base()
    return put(d, offsets(d, END)[-1] + 20, 40, 2)


def count_short():
    d = base()
    end = offsets(d, END)[-1]
    put(d, end + 8, 3, 2)
    return put(d, end + 10, 3, 2)


def crc_differs():
    d = base()
    return put(d, offsets(d, CENTRAL)[3] + 16, 0x12345678, 4)


def data_descriptors():
    # Written to a pipe, zipfile puts the CRC and sizes in data descriptors.
    class Pipe(io.RawIOBase):
        def __init__(self):
            self.data = bytearray()

        def writable(self):
            return True

        def write(self, b):
            self.data += b
            return len(b)

    pipe = Pipe()
    with zipfile.ZipFile(pipe, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("P/images/P001.png", png(200, 120))
        with z.open("P/layout.json", "w") as f:
            f.write(JSON)
    return pipe.data


def zip64():
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, allowZip64=True) as z:
        for name, data in [("P/images/P001.png", png(200, 120)), ("P/layout.json", JSON)]:
            with z.open(name, "w", force_zip64=True) as f:
                f.write(data)
    return out.getvalue()


def with_comment():
    d = base()
    comment = b"PK\x05\x06 not the end record"
    put(d, offsets(d, END)[-1] + 20, len(comment), 2)
    return d + comment


def idat_bomb_shared():
    thumbs = ", ".join('{"name": "P%03d", "layout": [[0, 0, 1, 1]], "thumbnail": "bomb.png"}' % n for n in range(16))
    return package([("P/images/bomb.png", png(200, 120, 8 * 1024 * 1024)),
                    ("P/layout.json", ('{"mv_layout": [%s]}' % thumbs).encode())])


def windows_33():
    windows = ", ".join(["[0, 0, 0.5, 0.5]"] * 33)
    return package([("P/layout.json", ('{"mv_layout": [{"name": "P1", "layout": [%s]}]}' % windows).encode())])


def layouts_81():
    layouts = ", ".join('{"name": "P%d", "layout": []}' % n for n in range(81))
    return package([("P/layout.json", ('{"mv_layout": [%s]}' % layouts).encode())])


SEEDS = {
    "strict-local-name.mvpak": local_name_differs,
    "strict-overlap.mvpak": overlapping_entries,
    "strict-into-directory.mvpak": data_into_directory,
    "strict-utf8-flag.mvpak": utf8_flag_on_bytes,
    "strict-version-64.mvpak": version_needed_64,
    "strict-flag-bit-5.mvpak": flag_bit_5,
    "strict-disk-field.mvpak": one_damaged_disk_field,
    "strict-split.mvpak": split_archive,
    "strict-comment-past-end.mvpak": comment_past_end,
    "strict-count-short.mvpak": count_short,
    "strict-crc.mvpak": crc_differs,
    "strict-descriptors.mvpak": data_descriptors,
    "strict-zip64.mvpak": zip64,
    "strict-comment.mvpak": with_comment,
    "bounded-idat-bomb.mvpak": idat_bomb_shared,
    "bounded-33-windows.mvpak": windows_33,
    "bounded-81-layouts.mvpak": layouts_81,
}


def long_settings():
    """Settings files far longer than the shipped one: many sections, keys, comments and a long
    interpolation chain, so that the fuzzer's inputs reach lengths where limits apply."""
    lines = ["# a long settings file", "[DEFAULT]"]
    lines += ["k%d = %%(k%d)s" % (n, n + 1) for n in range(200)]
    lines += ["k200 = (1,2,3)"]
    for s in range(300):
        lines += ["[section%d]" % s, "; comment %d" % s, "key%d = (%d,%d,%d)" % (s, s % 256, 7, 9)]
    lines += ["[image]", "back_color = (255,255,255)", "outline_color = (0,0,0)", "fill_color = %(k0)s",
              "outline_width = 10"]
    yield "long-sections.ini", "\n".join(lines) + "\n"
    yield "long-value.ini", "[image]\nback_color = " + "(1,2,3)" * 5000 + "\n"
    yield "long-continuation.ini", "[image]\nback_color = (1,2,3)\n" + "  continued line\n" * 4000


def real_size_packages(mvlayout):
    """The 80 x 32 benchmark collection exported by mvlayout (stored entries), and deflated."""
    collection = os.path.join(HERE, "..", "tests", "data", "pickle", "bench_80x32.mvdata")
    work = tempfile.mkdtemp()
    try:
        stored = os.path.join(work, "P.mvpak")
        subprocess.run([mvlayout, "export", collection, stored], check=True, env=dict(os.environ, TEMP=work))
        with open(stored, "rb") as f:
            yield "real-80x32-stored.mvpak", f.read()
        out = io.BytesIO()
        with zipfile.ZipFile(stored) as source, zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
            for info in source.infolist():
                copy = zipfile.ZipInfo(info.filename, info.date_time)
                copy.compress_type = zipfile.ZIP_STORED if info.is_dir() else zipfile.ZIP_DEFLATED
                z.writestr(copy, source.read(info))
        yield "real-80x32-deflated.mvpak", out.getvalue()
    finally:
        shutil.rmtree(work)


def main():
    if "--mvlayout" in sys.argv:
        for name, data in real_size_packages(sys.argv[sys.argv.index("--mvlayout") + 1]):
            with open(os.path.join(PACKAGES, name), "wb") as f:
                f.write(data)
    for name, make in SEEDS.items():
        with open(os.path.join(PACKAGES, name), "wb") as f:
            f.write(bytes(make()))
    for name, text in long_settings():
        with open(os.path.join(SETTINGS, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
