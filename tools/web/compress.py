#!/usr/bin/env python3
"""Writes NAME.gz beside each file of the page that gzip makes smaller,
for tools/web/serve.py (and any server that serves precompressed files).

  compress.py DIR
"""
import gzip
import os
import sys

COMPRESSED = (".html", ".js", ".json", ".wasm", ".data")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    out = sys.argv[1]
    for name in sorted(os.listdir(out)):
        path = os.path.join(out, name)
        if name.endswith(".gz") and not os.path.exists(path[:-3]):
            os.remove(path)  # its file is no longer made
            continue
        if not name.endswith(COMPRESSED) or not os.path.isfile(path):
            continue
        gz = path + ".gz"
        if os.path.exists(gz) and os.path.getmtime(gz) >= os.path.getmtime(path):
            continue
        with open(path, "rb") as f:
            raw = f.read()
        # mtime 0: the same input gives the same bytes.
        packed = gzip.compress(raw, compresslevel=9, mtime=0)
        if len(packed) < len(raw):
            with open(gz + ".tmp", "wb") as f:
                f.write(packed)
            os.replace(gz + ".tmp", gz)
        elif os.path.exists(gz):
            os.remove(gz)
        print(f"compress.py: {name}: {len(raw)} bytes, gzip {min(len(packed), len(raw))}")


if __name__ == "__main__":
    main()
