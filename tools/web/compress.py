#!/usr/bin/env python3
"""Writes NAME.br (Brotli, where python3-brotli is installed) and NAME.gz
beside each file of the page that they make smaller, for tools/web/serve.py
(and any server that serves precompressed files).

  compress.py DIR

A copy newer than its file is kept; a copy of a file no longer made goes.
"""
import gzip
import os
import sys



def import_brotli():
    """Debian's python3-brotli (tools/web/deps.sh installs it), also from a
    Python of the same version outside Debian's (pyenv, say); else None, and
    the page is served gzip alone."""
    try:
        import brotli

        return brotli
    except ImportError:
        pass
    debian = "/usr/lib/python3/dist-packages"
    tag = f"cpython-{sys.version_info[0]}{sys.version_info[1]}"
    if os.path.isdir(debian) and any(n.startswith("_brotli." + tag) for n in os.listdir(debian)):
        sys.path.append(debian)
        try:
            import brotli

            return brotli
        except ImportError:
            pass
    return None


brotli = import_brotli()

COMPRESSED = (".html", ".js", ".json", ".wasm", ".data")


def codecs():
    # mtime 0: the same input gives the same bytes.
    out = [(".gz", lambda raw: gzip.compress(raw, compresslevel=9, mtime=0))]
    if brotli:
        # Quality 11 takes 2 s a megabyte: the big packages, mostly PNG
        # already deflated, get 9, within 1 % of it in a tenth of the time.
        out.insert(0, (".br", lambda raw: brotli.compress(raw, quality=11 if len(raw) < 4e6 else 9, lgwin=24)))
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    out = sys.argv[1]
    suffixes = (".gz", ".br")
    for name in sorted(os.listdir(out)):
        path = os.path.join(out, name)
        if name.endswith(suffixes) and not os.path.exists(path[:-3]):
            os.remove(path)  # its file is no longer made
            continue
        if not name.endswith(COMPRESSED) or not os.path.isfile(path):
            continue
        raw = None
        sizes = []
        for suffix, pack in codecs():
            copy = path + suffix
            if os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(path):
                continue
            if raw is None:
                with open(path, "rb") as f:
                    raw = f.read()
            packed = pack(raw)
            if len(packed) < len(raw):
                with open(copy + ".tmp", "wb") as f:
                    f.write(packed)
                os.replace(copy + ".tmp", copy)
            elif os.path.exists(copy):
                os.remove(copy)
            sizes.append(f"{suffix[1:]} {min(len(packed), len(raw))}")
        if sizes:
            print(f"compress.py: {name}: {len(raw)} bytes, " + ", ".join(sizes))


if __name__ == "__main__":
    main()
