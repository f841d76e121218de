"""tools/web/offline.py: the service worker's file list and version, on a
small made-up build."""

import hashlib
import json
import os
import subprocess
import sys
import tempfile
import unittest

WEB = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, WEB)

import offline  # noqa: E402

WORKER = "// the worker\nconst BUILD = null; // offline.py\nself.x = BUILD.version;\n"
MANIFEST = {"name": "t", "icons": [{"src": "icons/icon-192.png"}, {"src": "icons/maskable-192.png"}]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = self.tmp.name
        self.web = os.path.join(root, "web")
        for name, body in {
            "vorrik.html": b"<html>",
            "vorrik.html.gz": b"gz",
            "vorrik.wasm": b"\0asm",
            "vorrik-rest.data": b"rest",
            "sw.js": b"old worker",
            ".hidden": b"x",
        }.items():
            write(os.path.join(self.web, name), body)
        self.icons = os.path.join(root, "icons")
        for name in ("icon-192.png", "maskable-192.png", "apple-touch-icon.png", "unused.png"):
            write(os.path.join(self.icons, name), name.encode())
        self.manifest = os.path.join(root, "vorrik.webmanifest")
        write(self.manifest, json.dumps(MANIFEST).encode())
        self.worker = os.path.join(root, "sw.js")
        write(self.worker, WORKER.encode())

    def tearDown(self):
        self.tmp.cleanup()

    def run_offline(self):
        return subprocess.run(
            [sys.executable, os.path.join(WEB, "offline.py"), self.web, "--icons", self.icons,
             "--manifest", self.manifest, "--worker", self.worker],
            capture_output=True, text=True)

    def built(self):
        with open(os.path.join(self.web, "sw.js"), encoding="utf-8") as f:
            code = f.read()
        self.assertNotIn(offline.PLACEHOLDER, code)
        start = code.index("const BUILD = ") + len("const BUILD = ")
        return json.loads(code[start:code.index(";\n", start)]), code

    def test_lists_every_shipped_file_with_its_hash(self):
        r = self.run_offline()
        self.assertEqual(r.returncode, 0, r.stderr)
        build, code = self.built()
        self.assertEqual(
            sorted(build["files"]),
            ["icons/apple-touch-icon.png", "icons/icon-192.png", "icons/maskable-192.png", "vorrik-rest.data",
             "vorrik.html", "vorrik.wasm", "vorrik.webmanifest"])
        self.assertEqual(build["files"]["vorrik.wasm"], hashlib.sha256(b"\0asm").hexdigest())
        self.assertEqual(build["page"], "vorrik.html")
        self.assertIn("self.x = BUILD.version;", code)  # the rest of the worker as written
        self.assertFalse(os.path.exists(os.path.join(self.web, "icons", "unused.png")))

    def test_version_follows_the_files_and_the_worker(self):
        self.assertEqual(self.run_offline().returncode, 0)
        first = self.built()[0]["version"]
        self.assertEqual(self.run_offline().returncode, 0)
        self.assertEqual(self.built()[0]["version"], first, "a build of the same files keeps its version")
        write(os.path.join(self.web, "vorrik-rest.data"), b"resT")
        self.assertEqual(self.run_offline().returncode, 0)
        second = self.built()[0]
        self.assertNotEqual(second["version"], first)
        self.assertEqual(second["files"]["vorrik-rest.data"], hashlib.sha256(b"resT").hexdigest())
        write(self.worker, (WORKER + "// changed\n").encode())
        self.assertEqual(self.run_offline().returncode, 0)
        self.assertNotEqual(self.built()[0]["version"], second["version"])

    def test_unchanged_build_leaves_the_worker_alone(self):
        self.assertEqual(self.run_offline().returncode, 0)
        path = os.path.join(self.web, "sw.js")
        os.utime(path, (1, 1))
        r = self.run_offline()
        self.assertIn("(unchanged)", r.stdout)
        self.assertEqual(os.path.getmtime(path), 1)

    def test_refuses_what_it_cannot_build(self):
        os.remove(os.path.join(self.icons, "maskable-192.png"))
        r = self.run_offline()
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("maskable-192.png", r.stderr)
        write(os.path.join(self.icons, "maskable-192.png"), b"m")
        write(self.worker, b"const BUILD = {};\n")
        r = self.run_offline()
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("const BUILD = null", r.stderr)


if __name__ == "__main__":
    unittest.main()
