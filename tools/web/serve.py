#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1, a precompressed NAME.gz where the
browser accepts gzip, with the MIME types the page needs.

  serve.py DIR [--port N]

The first line of standard output is the page's address. Port 0 (the
default is 8000) picks a free one.
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive: on a slow link every new connection costs round trips.
    protocol_version = "HTTP/1.1"

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], "application/octet-stream")

    def send_head(self):
        path = self.translate_path(self.path)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if accepts and os.path.isfile(path) and os.path.isfile(path + ".gz"):
            return self.send_gzip(path)
        return super().send_head()

    def send_gzip(self, path):
        try:
            f = open(path + ".gz", "rb")
        except OSError:
            return super().send_head()
        st = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(st.st_size))
        self.send_header("Last-Modified", self.date_time_string(int(st.st_mtime)))
        self.end_headers()
        return f

    def end_headers(self):
        # Always asked again, so a rebuilt page is never mixed with an old one.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, fmt, *args):
        sys.stderr.write("serve.py: " + (fmt % args) + "\n")


def main():
    ap = argparse.ArgumentParser(description="Serves the browser build on 127.0.0.1.")
    ap.add_argument("dir")
    ap.add_argument("--port", type=int, default=8000)
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "vorrik.html")):
        sys.exit(f"serve.py: no vorrik.html in {args.dir}: run make web first")
    handler = functools.partial(Handler, directory=args.dir)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        sys.exit(f"serve.py: cannot listen on 127.0.0.1:{args.port}: {e.strerror} (--port 0 picks a free port)")
    print(f"http://127.0.0.1:{server.server_address[1]}/vorrik.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
