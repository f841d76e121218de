#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1, a precompressed NAME.br or NAME.gz
where the browser accepts Brotli or gzip, with the MIME types the page needs.

  serve.py DIR [--port N]

Every answer carries an ETag (a hash of the bytes sent) and Last-Modified,
and a request that names the copy the browser already has (If-None-Match, or
If-Modified-Since without one) gets 304 and no body: a return visit
downloads only what changed. The first line of standard output is the page's
address. Port 0 (the default is 8000) picks a free one.
"""
import argparse
import email.utils
import functools
import hashlib
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".webp": "image/webp",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
}

# The precompressed copies, best first: (Content-Encoding, file suffix).
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))

_etags = {}
_etags_lock = threading.Lock()


def etag_of(path, st):
    """A strong ETag from the file's bytes, remembered while it is unchanged."""
    key = (path, st.st_mtime_ns, st.st_size)
    with _etags_lock:
        tag = _etags.get(key)
    if tag is None:
        h = hashlib.sha256()
        with open(path, "rb") as f:
            for chunk in iter(lambda: f.read(1 << 20), b""):
                h.update(chunk)
        tag = '"' + h.hexdigest()[:24] + '"'
        with _etags_lock:
            _etags[key] = tag
    return tag


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q="):
            try:
                if float(q[2:]) <= 0:
                    continue
            except ValueError:
                continue
        if name:
            out.add(name.strip().lower())
    return out


def not_modified(headers, etag, mtime):
    """Whether the browser's copy is the one we would send."""
    match = headers.get("If-None-Match")
    if match is not None:
        tags = [t.strip() for t in match.split(",")]
        # A weak comparison: a proxy may have marked our tag weak.
        return "*" in tags or any(t.removeprefix("W/") == etag for t in tags)
    since = headers.get("If-Modified-Since")
    if since:
        try:
            when = email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return int(mtime) <= when
    return False


class Handler(http.server.SimpleHTTPRequestHandler):
    # Keep-alive: on a slow link every new connection costs round trips.
    protocol_version = "HTTP/1.1"

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], "application/octet-stream")

    def send_head(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            return super().send_head()  # folders and errors as the library answers them
        codings = accepted(self.headers.get("Accept-Encoding", ""))
        for coding, suffix in ENCODINGS:
            if coding in codings and os.path.isfile(path + suffix):
                return self.send_file(path, path + suffix, coding)
        return self.send_file(path, path, None)

    def send_file(self, path, body, coding):
        try:
            f = open(body, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        try:
            st = os.fstat(f.fileno())
            etag = etag_of(body, st)
            if not_modified(self.headers, etag, st.st_mtime):
                f.close()
                self.send_response(304)
                self.send_header("ETag", etag)
                self.end_headers()
                return None
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            if coding:
                self.send_header("Content-Encoding", coding)
            self.send_header("Content-Length", str(st.st_size))
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", self.date_time_string(int(st.st_mtime)))
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise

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
