"""tools/web/serve.py over a real socket: the precompressed copy the browser
takes, and 304 for a copy it already has."""

import http.client
import os
import subprocess
import sys
import tempfile
import time
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "serve.py")


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        d = cls.dir.name
        for name, body in (("vorrik.html", b"<p>page</p>" * 20), ("vorrik.js", b"js" * 100), ("a.webp", b"RIFF")):
            with open(os.path.join(d, name), "wb") as f:
                f.write(body)
        with open(os.path.join(d, "vorrik.js.gz"), "wb") as f:
            f.write(b"gz-bytes")
        with open(os.path.join(d, "vorrik.js.br"), "wb") as f:
            f.write(b"br-bytes")
        cls.proc = subprocess.Popen(
            [sys.executable, SERVE, d, "--port", "0"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL
        )
        url = cls.proc.stdout.readline().decode().strip()
        cls.port = int(url.split(":")[2].split("/")[0])

    @classmethod
    def tearDownClass(cls):
        cls.proc.terminate()
        cls.proc.wait()
        cls.proc.stdout.close()
        cls.dir.cleanup()

    def get(self, path, headers=None, method="GET"):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            c.request(method, path, headers=headers or {})
            r = c.getresponse()
            return r.status, {k.lower(): v for k, v in r.getheaders()}, r.read()
        finally:
            c.close()

    def test_the_best_coding_the_browser_takes(self):
        cases = [
            ("gzip, deflate, br, zstd", "br", b"br-bytes"),
            ("gzip", "gzip", b"gz-bytes"),
            ("br;q=0, gzip", "gzip", b"gz-bytes"),
            ("", None, b"js" * 100),
        ]
        for accept, coding, body in cases:
            with self.subTest(accept=accept):
                status, h, got = self.get("/vorrik.js", {"Accept-Encoding": accept})
                self.assertEqual(status, 200)
                self.assertEqual(h.get("content-encoding"), coding)
                self.assertEqual(got, body)
                self.assertEqual(h["content-type"], "text/javascript; charset=utf-8")
                self.assertIn("Accept-Encoding", h["vary"])

    def test_a_copy_the_browser_has_is_not_sent_again(self):
        for path, accept in (("/vorrik.js", "br"), ("/vorrik.js", "gzip"), ("/vorrik.js", ""), ("/vorrik.html", "br")):
            with self.subTest(path=path, accept=accept):
                status, h, _ = self.get(path, {"Accept-Encoding": accept})
                self.assertEqual(status, 200)
                status, again, body = self.get(path, {"Accept-Encoding": accept, "If-None-Match": h["etag"]})
                self.assertEqual((status, body), (304, b""))
                self.assertEqual(again["etag"], h["etag"])
                status, _, _ = self.get(path, {"Accept-Encoding": accept, "If-Modified-Since": h["last-modified"]})
                self.assertEqual(status, 304)

    def test_each_coding_has_its_own_tag(self):
        tags = {self.get("/vorrik.js", {"Accept-Encoding": a})[1]["etag"] for a in ("br", "gzip", "")}
        self.assertEqual(len(tags), 3)
        # The gzip copy's tag does not stand for the Brotli copy.
        _, h, _ = self.get("/vorrik.js", {"Accept-Encoding": "gzip"})
        status, _, _ = self.get("/vorrik.js", {"Accept-Encoding": "br", "If-None-Match": h["etag"]})
        self.assertEqual(status, 200)

    def test_a_changed_file_is_sent_again(self):
        path = os.path.join(self.dir.name, "a.webp")
        _, h, _ = self.get("/a.webp")
        self.assertEqual(h["content-type"], "image/webp")
        with open(path, "wb") as f:
            f.write(b"RIFF-new")
        later = time.time() + 5
        os.utime(path, (later, later))
        status, h2, body = self.get("/a.webp", {"If-None-Match": h["etag"]})
        self.assertEqual((status, body), (200, b"RIFF-new"))
        self.assertNotEqual(h2["etag"], h["etag"])

    def test_head_and_missing_files(self):
        status, h, body = self.get("/vorrik.js", {"Accept-Encoding": "gzip"}, method="HEAD")
        self.assertEqual((status, body, h["content-length"]), (200, b"", "8"))
        self.assertEqual(self.get("/nothing.js")[0], 404)
        self.assertEqual(self.get("/nothing.js", {"If-None-Match": "*"})[0], 404)


if __name__ == "__main__":
    unittest.main()
