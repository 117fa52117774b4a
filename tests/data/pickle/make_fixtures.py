#!/usr/bin/env python3
"""Writes the edit-data fixtures with CPython's own pickler (protocol 4).

Run from anywhere: python3 tests/data/pickle/make_fixtures.py
Each fixture is built from fresh objects (tuple([w, h]) rather than a constant tuple) so that
only the sharing a fixture means to show reaches the memo.
"""
import os
import pickle
import random

HERE = os.path.dirname(os.path.abspath(__file__))


def canvas(w, h):
    return tuple([w, h])


def record(number, windows, size=(1920, 1080), name=None):
    return {
        "name": name if name is not None else "cmv%03d" % number,
        "layout": {"canvas_size": canvas(*size), "window": windows},
    }


def one_layout():
    # The documented example: one list rectangle (new window) and one tuple rectangle (moved).
    return {1: record(1, [[0.0, 0.0, 0.5, 0.5], tuple([0.5, 0.0, 1.0, 0.5])])}


def empty():
    return {}


def shared_record():
    shared = record(1, [[0.0, 0.0, 0.25, 0.25], tuple([0.25, 0.25, 1.0, 1.0])])
    return {1: shared, 2: record(2, [[0.1, 0.2, 0.3, 0.4]]), 3: shared}


def non_ascii_names():
    return {
        1: record(1, [[0.0, 0.0, 1.0, 1.0]], name="会議室モニター"),
        2: record(2, [tuple([0.0, 0.0, 0.5, 1.0])], name="Café Ünïcode"),
        3: record(3, [], name="camera \U0001F3A5 wall"),
    }


def whole_numbers():
    # Whole-number fractions as ints, in both rectangle forms, mixed with floats.
    return {
        1: record(1, [[0, 0, 1, 1], tuple([0, 0.5, 1, 1]), [0.25, 0, 0.75, 1.0]]),
    }


def numbers_5_2_9():
    return {n: record(n, [[0.0, 0.0, n / 10, n / 10]]) for n in (5, 2, 9)}


def ninety_layouts():
    d = {}
    for n in range(1, 91):
        wins = []
        for i in range(n % 5 + 1):
            rect = [i / 40, (n % 10) / 40, (i + 10) / 40, (n % 10 + 10) / 40]
            wins.append(tuple(rect) if i % 2 else rect)
        d[n] = record(n, wins, (1920, 1080) if n % 2 else (3840, 2160))
    return d


def no_layout():
    return {
        1: {"name": "cmv001"},
        2: record(2, [[0.0, 0.0, 0.5, 0.5]]),
        3: {"name": "cmv003", "layout": {"canvas_size": canvas(3840, 2160)}},
    }


def bench_80x32():
    # The benchmark's collection: 80 layouts of 32 windows each, alternating list and tuple.
    rng = random.Random(20240501)
    d = {}
    for n in range(1, 81):
        wins = []
        for i in range(32):
            x0, y0 = rng.random() * 0.5, rng.random() * 0.5
            rect = [x0, y0, x0 + rng.random() * 0.5, y0 + rng.random() * 0.5]
            wins.append(tuple(rect) if i % 2 else rect)
        d[n] = record(n, wins)
    return d


def titles_and_labels():
    # A title after "layout", labels after "window" (one per window); a record without either is
    # written as before. Each label is a distinct text, since CPython writes one object once.
    def titled(number, windows, title=None, labels=None):
        layout = {"canvas_size": canvas(1920, 1080), "window": windows}
        if labels is not None:
            layout["labels"] = labels
        rec = {"name": "cmv%03d" % number, "layout": layout}
        if title is not None:
            rec["title"] = title
        return rec

    return {
        1: titled(1, [[0.0, 0.0, 0.5, 0.5], tuple([0.5, 0.0, 1.0, 0.5])], "Lobby main wall",
                  ["Stage cam", "会議室 🎥"]),
        2: titled(2, [[0.0, 0.0, 1.0, 1.0]]),
        3: titled(3, [[0.0, 0.0, 1.0, 1.0]], "Control room 3 with a title well past sixty-four "
                  "characters, kept as read"),
        4: titled(4, [[0.0, 0.0, 0.5, 1.0], [0.5, 0.0, 1.0, 1.0]], labels=["", "Tab\there"]),
    }


FIXTURES = {
    "one_layout": one_layout,
    "empty": empty,
    "shared_record": shared_record,
    "non_ascii_names": non_ascii_names,
    "whole_numbers": whole_numbers,
    "numbers_5_2_9": numbers_5_2_9,
    "ninety_layouts": ninety_layouts,
    "no_layout": no_layout,
    "bench_80x32": bench_80x32,
    "titles_and_labels": titles_and_labels,
}


# Plain values in every protocol's encoding. Protocols 0 and 1 get a PROTO 2 marker in front,
# since the reader wants one; their opcodes are the text forms of the same values.
PLAIN = {
    1: "a",
    "k": [1.5, None, True, False, (1, 2)],
    "\u00e9": "\u00fc\U0001F3A5",
    -7: (),
    2 ** 40: [-2 ** 63, 2 ** 63 - 1, -1, 255, 256, 65536, -0.0],
}

# Python 2 byte strings (STRING, SHORT_BINSTRING, BINSTRING), which load as str.
PY2_STRINGS = b"\x80\x02(S'ab\\x41\\n\\''\nU\x02cdT\x02\x00\x00\x00efl."


def writer_cases():
    # Encodings the writer must choose as CPython does: integer widths, text lengths, batches of
    # 1000, single-item APPEND / SETITEM, tuple sizes and LONG_BINGET past memo index 255.
    shared = "shared text"
    return {
        "ints": [0, 255, 256, 65535, 65536, -1, 2 ** 31 - 1, 2 ** 31, -2 ** 31, -2 ** 31 - 1,
                 2 ** 40, -2 ** 40, 2 ** 63 - 1, -2 ** 63, -128, -129, True, False, None],
        "text": ["", "x" * 255, "y" * 256, "\u00e9" * 200],
        "batches": [None] * 1001,
        "pairs": {i: i for i in range(2001)},
        "one": [1],
        "one pair": {1: 2},
        "tuples": [(), (1,), (1, 2), (1, 2, 3), (1, 2, 3, 4)],
        "memo": ["k%d" % i for i in range(300)] + [shared, shared],
    }


def main():
    for name, make in FIXTURES.items():
        with open(os.path.join(HERE, name + ".mvdata"), "wb") as f:
            f.write(pickle.dumps(make(), protocol=4))
    for proto in range(6):
        stream = pickle.dumps(PLAIN, protocol=proto)
        if proto < 2:
            stream = b"\x80\x02" + stream
        assert pickle.loads(stream) == PLAIN
        with open(os.path.join(HERE, "plain_p%d.pickle" % proto), "wb") as f:
            f.write(stream)
    with open(os.path.join(HERE, "writer_cases.pickle"), "wb") as f:
        f.write(pickle.dumps(writer_cases(), protocol=4))
    assert pickle.loads(PY2_STRINGS) == ["abA\n'", "cd", "ef"]
    with open(os.path.join(HERE, "py2_strings.pickle"), "wb") as f:
        f.write(PY2_STRINGS)
    with open(os.path.join(HERE, "plain.repr"), "w", encoding="utf-8") as f:
        f.write(repr(PLAIN) + "\n" + repr(pickle.loads(PY2_STRINGS)) + "\n")


if __name__ == "__main__":
    main()
