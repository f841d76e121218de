"""tools/web/package.py on a small art set: each file goes to the first
package whose manifest names it, the game is told what is still coming, and
a picture packed as WebP keeps its PNG header in the game's file system."""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

PACKAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "package.py")


def tiny_png(width, height, rgba):
    """A PNG of soft gradients over a colour, as the art generator writes them
    (deflated little, RGBA)."""

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    r, g, b, a = rgba
    rows = b"".join(
        b"\0" + b"".join(bytes(((r + 3 * x) % 256, (g + 5 * y) % 256, (b + x * y) % 256, a)) for x in range(width))
        for y in range(height)
    )
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(rows, 1))
        + chunk(b"IEND", b"")
    )


def wav(frames):
    """A mono 16-bit WAV of a 441 Hz tone at 44.1 kHz."""
    import math

    samples = b"".join(struct.pack("<h", int(12000 * math.sin(i * 2 * math.pi / 100))) for i in range(frames))
    fmt = struct.pack("<HHIIHH", 1, 1, 44100, 88200, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


OGG = shutil.which("oggenc") is not None
TAP = "assets/audio/sfx_button_tap." + ("ogg" if OGG else "wav")


class PackageTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="vz-package-")
        d = self.dir
        files = {
            "assets/assets.json": b"{}",
            "assets/images/titleScreen/logo@2x.png": tiny_png(40, 20, (200, 40, 40, 255)),
            "assets/images/titleScreen/logo.png": tiny_png(20, 10, (200, 40, 40, 255)),
            "assets/images/level_select/map@2x.png": tiny_png(128, 96, (10, 90, 160, 128)),
            "assets/images/shop/shelf@2x.png": tiny_png(120, 90, (90, 90, 20, 255)),
            "assets/Hero.json": json.dumps({"bones": [{"name": "root", "x": 0.5}]}, indent=2).encode(),
            "assets/audio/music_menu.ogg": b"OggS-menu",
            "assets/audio/sfx_button_tap.wav": wav(13230),
            "assets/audio/sfx_blip.wav": wav(40),
            "data/words_orig.txt": b"hand\nrobot\n",
            "data/fonts/a.ttf": b"font",
        }
        for rel, body in files.items():
            top, rest = rel.split("/", 1)
            path = os.path.join(d, "src", top, rest)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(body)
        with open(os.path.join(d, "first.txt"), "w") as f:
            f.write("# the menu\nassets/images/titleScreen/\nassets/audio/sfx_button_tap\ndata/fonts/\n")
        with open(os.path.join(d, "next.txt"), "w") as f:
            # The first manifest wins: the tap sound stays in the first package.
            f.write("assets/images/level_select/\nassets/Hero.json\ndata/words_orig.txt\nassets/audio/sfx_button_tap\n")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_package(self, *extra, manifest_next="next.txt"):
        d = self.dir
        args = [sys.executable, PACKAGE, "--assets", os.path.join(d, "src", "assets"), "--data",
                os.path.join(d, "src", "data"), "--manifest", os.path.join(d, "first.txt"), "--next-manifest",
                os.path.join(d, manifest_next), "--out", os.path.join(d, "out"), "--next",
                os.path.join(d, "next"), "--rest", os.path.join(d, "rest"), "--cache", os.path.join(d, "cache")]
        return subprocess.run(args + list(extra), capture_output=True, text=True)

    def listing(self, name):
        with open(os.path.join(self.dir, "out", name + ".txt")) as f:
            return sorted(f.read().split())

    def packed(self, name):
        with open(os.path.join(self.dir, name + ".json")) as f:
            index = json.load(f)
        with open(os.path.join(self.dir, name + ".data"), "rb") as f:
            data = f.read()
        self.assertEqual(index["size"], len(data))
        return {e["path"]: e for e in index["files"]}, data

    def test_each_file_goes_to_the_first_package_that_names_it(self):
        r = self.run_package()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(
            self.listing("first"),
            [TAP, "assets/images/titleScreen/logo@2x.png", "data/fonts/a.ttf", "web/rest_files.txt"],
        )
        self.assertEqual(
            self.listing("next"),
            ["assets/Hero.json", "assets/images/level_select/map@2x.png", "data/words_orig.txt"],
        )
        # A blip of 40 samples is mostly Vorbis headers: it stays WAV.
        self.assertEqual(
            self.listing("rest"),
            ["assets/audio/music_menu.ogg", "assets/audio/sfx_blip.wav", "assets/images/shop/shelf@2x.png"],
        )
        if OGG:
            with open(os.path.join(self.dir, "out", "first", TAP), "rb") as f:
                self.assertEqual(f.read(4), b"OggS", "the tap travels as Ogg Vorbis")
        with open(os.path.join(self.dir, "out", "rest_files.txt")) as f:
            coming = f.read().split()
        self.assertEqual(sorted(coming), sorted("/" + p for p in self.listing("next") + self.listing("rest")))
        files, data = self.packed("next")
        hero = files["/assets/Hero.json"]
        self.assertEqual(json.loads(data[hero["start"]:hero["end"]]), {"bones": [{"name": "root", "x": 0.5}]})
        self.assertNotIn(b"\n", data[hero["start"]:hero["end"]], "the art's JSON travels without white space")

    def test_a_manifest_line_that_names_nothing_stops_the_build(self):
        with open(os.path.join(self.dir, "next.txt"), "a") as f:
            f.write("assets/images/nowhere/\n")
        r = self.run_package()
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("assets/images/nowhere/", r.stdout + r.stderr)

    @unittest.skipUnless(shutil.which("cwebp"), "cwebp (Debian's webp) is not installed")
    def test_a_webp_picture_keeps_its_png_header_for_the_game(self):
        r = self.run_package("--webp")
        self.assertEqual(r.returncode, 0, r.stderr)
        for name, path, size in (("next", "/assets/images/level_select/map@2x.png", (128, 96)),
                                 ("rest", "/assets/images/shop/shelf@2x.png", (120, 90))):
            files, data = self.packed(name)
            e = files[path]
            header = data[e["start"]:e["end"]]
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", header[16:24]), size, "the size the game reads")
            picture = data[e["webp"][0]:e["webp"][1]]
            self.assertEqual((picture[:4], picture[8:12]), (b"RIFF", b"WEBP"))
        # The first package is the file packager's: its pictures stay PNG.
        first = os.path.join(self.dir, "out", "first", "assets", "images", "titleScreen", "logo@2x.png")
        with open(first, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


class JpegSizeTest(unittest.TestCase):
    def test_a_jpeg_travels_with_a_png_header_of_its_size(self):
        sys.path.insert(0, os.path.dirname(PACKAGE))
        import package

        # SOI, an APP0 segment to walk over, then a baseline start-of-frame.
        jpeg = b"\xff\xd8" + b"\xff\xe0\x00\x06JFIF" + b"\xff\xc0\x00\x11\x08" + struct.pack(">HH", 1136, 640)
        self.assertEqual(package.jpeg_size(jpeg + b"\x03" + b"\0" * 9), (640, 1136))
        self.assertIsNone(package.jpeg_size(b"\xff\xd8\xff\xe0\x00\x06JF"))
        header = package.png_header(640, 1136)
        self.assertEqual(len(header), 33)
        self.assertEqual(struct.unpack(">II", header[16:24]), (640, 1136))
        self.assertEqual(struct.unpack(">I", header[29:33])[0], zlib.crc32(header[12:29]))


if __name__ == "__main__":
    unittest.main()
