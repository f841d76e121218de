"""The screenshot reader (every PNG row filter) and the content-to-CSS
mapping the taps go through."""

import os
import random
import struct
import sys
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import png  # noqa: E402
from smoke import Content, SmokeFailure, check_layout  # noqa: E402


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def encode(rows, channels, filters):
    """A PNG whose row y uses filter filters[y % len(filters)] (the encoder side)."""
    height, stride = len(rows), len(rows[0])
    raw, prev = bytearray(), bytes(stride)
    for y, row in enumerate(rows):
        kind = filters[y % len(filters)]
        out = bytearray()
        for i, v in enumerate(row):
            left = row[i - channels] if i >= channels else 0
            up_left = prev[i - channels] if i >= channels else 0
            predictor = [0, left, prev[i], (left + prev[i]) >> 1, paeth(left, prev[i], up_left)][kind]
            out.append((v - predictor) & 0xFF)
        raw += bytes([kind]) + out
        prev = row

    def chunk(kind, body):
        return struct.pack("!I", len(body)) + kind + body + struct.pack("!I", zlib.crc32(kind + body))

    colour = {3: 2, 4: 6}[channels]
    ihdr = struct.pack("!IIBBBBB", stride // channels, height, 8, colour, 0, 0, 0)
    return png.SIGNATURE + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b"")


class Decode(unittest.TestCase):
    def test_every_filter_round_trips(self):
        rng = random.Random(7)
        for channels in (3, 4):
            rows = [bytes(rng.randrange(256) for _ in range(9 * channels)) for _ in range(10)]
            for filters in ([0], [1], [2], [3], [4], [4, 3, 2, 1, 0]):
                with self.subTest(channels=channels, filters=filters):
                    pic = png.decode(encode(rows, channels, filters))
                    self.assertEqual((pic.width, pic.height, pic.channels), (9, 10, channels))
                    self.assertEqual(pic.rows, rows)

    def test_unsupported_and_broken_files(self):
        good = encode([bytes(12)] * 2, 3, [0])
        sixteen_bit = good.replace(struct.pack("!IIBB", 4, 2, 8, 2), struct.pack("!IIBB", 4, 2, 16, 2))
        for name, data in [("not a png", b"GIF89a"), ("16-bit", sixteen_bit), ("truncated", good[:30])]:
            with self.subTest(name):
                with self.assertRaises((png.PngError, zlib.error)):
                    png.decode(data)

    def test_regions(self):
        # Left half black, right half white.
        rows = [bytes([0, 0, 0] * 5 + [255, 255, 255] * 5)] * 4
        pic = png.decode(encode(rows, 3, [1]))
        self.assertEqual(pic.lit_fraction(), 0.5)
        self.assertEqual(pic.mean((0.5, 0, 1, 1)), (255.0, 255.0, 255.0))
        flipped = png.decode(encode([r[::-1] for r in rows], 3, [0]))
        self.assertEqual(png.difference(pic, flipped), 255.0)
        self.assertEqual(png.difference(pic, pic), 0.0)


class Mapping(unittest.TestCase):
    def test_letterbox_by_aspect(self):
        # (canvas box in CSS px, content point, expected CSS point)
        phone = {"x": 0, "y": 0, "width": 390, "height": 844, "dpr": 3}
        fitted = {"x": 0, "y": 75.875, "width": 390, "height": 692.25, "dpr": 3}
        wide = {"x": 10, "y": 0, "width": 1000, "height": 568, "dpr": 1}
        cases = [
            (phone, (0, 0), (0, 75.875)),
            (phone, (320, 568), (390, 768.125)),
            (phone, (278, 513), (338.8125, 701.09375)),
            (fitted, (278, 513), (338.8125, 701.09375)),
            (wide, (0, 0), (350, 0)),
            (wide, (160, 284), (510, 284)),
        ]
        for box, point, expected in cases:
            with self.subTest(box=box, point=point):
                got = Content(box).point(*point)
                self.assertAlmostEqual(got[0], expected[0])
                self.assertAlmostEqual(got[1], expected[1])

    def test_clip_scales_to_target_width(self):
        c = Content({"x": 0, "y": 0, "width": 390, "height": 844, "dpr": 3})
        clip = c.clip(160)
        self.assertAlmostEqual(clip["width"] * clip["scale"] * 3, 160)
        self.assertAlmostEqual(clip["y"], 75.875)


class Layout(unittest.TestCase):
    GOOD = {
        "x": 0, "y": 76, "width": 390, "height": 692, "dpr": 3, "pixelWidth": 1170, "pixelHeight": 2076,
        "innerWidth": 390, "innerHeight": 844, "scrollWidth": 390, "scrollHeight": 844,
    }  # fmt: skip

    def test_fitting_sharp_page_passes(self):
        self.assertAlmostEqual(check_layout(self.GOOD).scale, 390 / 320, places=2)

    def test_faults(self):
        cases = [
            ("scrolls", {"scrollHeight": 900}, "scrolls"),
            ("content too small", {"width": 320, "height": 568, "pixelWidth": 960}, "smaller"),
            ("drawn at 1x", {"pixelWidth": 390, "pixelHeight": 692}, "blurred"),
            ("no size", {"width": 0, "height": 0}, "no size"),
        ]
        for name, change, words in cases:
            with self.subTest(name):
                with self.assertRaisesRegex(SmokeFailure, words):
                    check_layout(dict(self.GOOD, **change))


if __name__ == "__main__":
    unittest.main()
