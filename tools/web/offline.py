#!/usr/bin/env python3
"""Makes the browser build installable and playable offline.

  offline.py DIR --icons ICONS --manifest FILE --worker FILE

Copies the home-screen icons (assetgen_icons' output) into DIR/icons/ and
the web app manifest into DIR, then writes DIR/sw.js, the service worker
(tools/web/sw.js), with the build it keeps: every file of DIR but the .gz
copies (.gz, .br) and the worker itself, each with the SHA-256 of its contents, and the
build's version, a hash of those and of the worker's own code. The list is
read from what the build wrote, so a new package split needs no change here.
Outputs whose contents did not change are not rewritten.
"""
import argparse
import hashlib
import json
import os
import sys

PAGE = "vorrik.html"
WORKER = "sw.js"
PLACEHOLDER = "const BUILD = null; // offline.py"


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)
    return True


def copy_if_changed(src, dst):
    with open(src, "rb") as f:
        write_if_changed(dst, f.read())


def shipped(root):
    """The page's files, relative to root, sorted."""
    out = []
    for base, dirs, names in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(base, n), root).replace(os.sep, "/")
            if n.startswith(".") or n.endswith((".gz", ".br", ".tmp")) or rel == WORKER:
                continue
            out.append(rel)
    return out


def sha256_file(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def build_record(root, worker_code):
    files = {rel: sha256_file(os.path.join(root, rel)) for rel in shipped(root)}
    if PAGE not in files:
        sys.exit(f"offline.py: no {PAGE} in {root}")
    version = hashlib.sha256()
    for rel, digest in files.items():
        version.update(f"{rel} {digest}\n".encode())
    version.update(worker_code.encode())
    return {"version": version.hexdigest()[:16], "page": PAGE, "files": files}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("dir", help="the page's folder (build/web)")
    ap.add_argument("--icons", required=True, help="the home-screen icons (build/release/web-icons)")
    ap.add_argument("--manifest", required=True, help="the web app manifest (tools/web/vorrik.webmanifest)")
    ap.add_argument("--worker", required=True, help="the service worker's code (tools/web/sw.js)")
    args = ap.parse_args()

    if not os.path.isdir(args.icons):
        sys.exit(f"offline.py: no icons in {args.icons}: build the native assets first (make web does)")
    with open(args.manifest, encoding="utf-8") as f:
        manifest = json.load(f)
    icon_dir = os.path.join(args.dir, "icons")
    os.makedirs(icon_dir, exist_ok=True)
    wanted = {os.path.basename(i["src"]) for i in manifest["icons"]} | {"apple-touch-icon.png"}
    for name in sorted(wanted):
        src = os.path.join(args.icons, name)
        if not os.path.isfile(src):
            sys.exit(f"offline.py: the manifest names {name}, which {args.icons} does not have")
        copy_if_changed(src, os.path.join(icon_dir, name))
    for name in os.listdir(icon_dir):
        if name not in wanted:
            os.remove(os.path.join(icon_dir, name))
    copy_if_changed(args.manifest, os.path.join(args.dir, os.path.basename(args.manifest)))

    with open(args.worker, encoding="utf-8") as f:
        code = f.read()
    if code.count(PLACEHOLDER) != 1:
        sys.exit(f"offline.py: {args.worker} has no line {PLACEHOLDER!r}")
    record = build_record(args.dir, code)
    worker = code.replace(PLACEHOLDER, "const BUILD = " + json.dumps(record, indent=1, sort_keys=True) + ";")
    changed = write_if_changed(os.path.join(args.dir, WORKER), worker.encode())
    size = sum(os.path.getsize(os.path.join(args.dir, rel)) for rel in record["files"])
    print(
        f"offline.py: build {record['version']}: {len(record['files'])} files, {size / 1e6:.1f} MB"
        + ("" if changed else " (unchanged)")
    )


if __name__ == "__main__":
    main()
