#!/usr/bin/env python3
"""Splits the game's files into the browser's packages, in the order the
player meets them.

The first package holds what the title menu and its overlays show, the fonts,
the tutorial's text and the menu's button sound; the page preloads it. The
second (--next-manifest) holds the way from Play to level 1's battle: the
level select, the equip screen, the battle, the word list and the menu's
music; the page fetches it right after the first frame. The rest follows it.
Only the @2x variant of an image is shipped where there is one: phones are
2x to 3x, and the resolver serves a variant when the plain file is missing.

  package.py --assets DIR --data DIR --manifest FILE [--next-manifest FILE]
             --out DIR [--next PREFIX] [--rest PREFIX] [--cache DIR]

writes OUT/{first,next,rest}/{assets,data}/... (the first for emscripten's
file packager), each file a hard link where the file system allows, and
OUT/first.txt, next.txt, rest.txt listing them. The first package also
carries web/rest_files.txt, the paths of the other two in the game's file
system, so the game knows at start-up which files are still on their way.
With --next and --rest, those two are also packed as PREFIX.data (the files
end to end) and PREFIX.json (each file's path in the game's file system with
its start and end in the data), which the page fetches itself
(tools/web/shell.html), trying again when the network fails. Outputs whose
contents did not change are not rewritten.

With --cache DIR, the shipped PNGs are recompressed losslessly with optipng
(the same pixels in about 40 % fewer bytes; the art generator writes them
fast) and the JSON files of the art set are written without white space, each
kept in DIR under a hash of its input so only new or changed files cost time.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import threading
import time
import zlib

IMAGE_EXTENSIONS = (".png", ".jpg", ".jpeg")


def variant(rel, suffix):
    stem, ext = os.path.splitext(rel)
    return stem + suffix + ext


def shipped(files):
    """The files a browser needs: images as their @2x variant where one exists."""
    names = set(files)
    out = []
    for rel in files:
        stem, ext = os.path.splitext(rel)
        if ext.lower() in IMAGE_EXTENSIONS and variant(rel, "@2x") in names:
            continue
        out.append(rel)
    return out


def read_manifest(path):
    prefixes = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].rstrip()
            if line:
                prefixes.append(line)
    return prefixes


def walk(root):
    files = []
    for base, dirs, names in os.walk(root):
        dirs.sort()
        for n in sorted(names):
            files.append(os.path.relpath(os.path.join(base, n), root).replace(os.sep, "/"))
    return files


def place(src, dst):
    if os.path.exists(dst):
        s, d = os.stat(src), os.stat(dst)
        if (s.st_ino == d.st_ino and s.st_dev == d.st_dev) or (
            s.st_size == d.st_size and int(s.st_mtime) == int(d.st_mtime)
        ):
            return
        os.remove(dst)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    try:
        os.link(src, dst)
    except OSError:
        shutil.copy2(src, dst)


def write_if_changed(path, data):
    if os.path.isfile(path) and os.path.getsize(path) == len(data):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


OPTIPNG = ["optipng", "-quiet", "-o2", "-strip", "all"]


def cache_key(src, recipe):
    h = hashlib.sha256(recipe.encode())
    with open(src, "rb") as f:
        h.update(f.read())
    return h.hexdigest()[:32]


def optipng_version():
    try:
        out = subprocess.run(["optipng", "-v"], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return out.splitlines()[0] if out else "optipng"


def optimise_png(src, cache, recipe):
    out = os.path.join(cache, cache_key(src, recipe) + ".png")
    if os.path.isfile(out):
        return out, False
    # Two images may have the same bytes: each worker writes its own file.
    tmp = f"{out}.{os.getpid()}.{threading.get_ident()}.tmp.png"
    if os.path.exists(tmp):
        os.remove(tmp)
    subprocess.run(OPTIPNG + ["-out", tmp, src], check=True, stdout=subprocess.DEVNULL)
    # optipng keeps the input when it cannot do better.
    if not os.path.isfile(tmp) or os.path.getsize(tmp) >= os.path.getsize(src):
        shutil.copyfile(src, tmp)
    os.replace(tmp, out)
    return out, True


OGGENC = ["oggenc", "-Q", "-q", "4"]


def oggenc_version():
    try:
        return subprocess.run(["oggenc", "--version"], capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return None


def to_ogg(src, cache, version):
    """The Ogg Vorbis copy of a WAV (cached), or None where it is no smaller
    (a blip of a few milliseconds is mostly Vorbis headers)."""
    out = os.path.join(cache, cache_key(src, f"{version} {' '.join(OGGENC)}") + ".ogg")
    if not os.path.isfile(out):
        tmp = f"{out}.{os.getpid()}.{threading.get_ident()}.tmp"
        subprocess.run(OGGENC + ["-o", tmp, src], check=True)
        os.replace(tmp, out)
    return out if os.path.getsize(out) < os.path.getsize(src) else None


def compact_json(src, cache):
    out = os.path.join(cache, cache_key(src, "json") + ".json")
    if not os.path.isfile(out):
        with open(src, encoding="utf-8") as f:
            data = json.load(f)
        tmp = f"{out}.{os.getpid()}.tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(data, f, separators=(",", ":"), ensure_ascii=False)
        os.replace(tmp, out)
    return out


def prune(cache, used, suffixes):
    """What no build has used for a month goes: the art changes, and the
    cache would only grow. What is used is marked, at most daily, so copies
    are rarely placed again."""
    used = {os.path.abspath(p) for p in used}
    now = time.time()
    for name in os.listdir(cache):
        path = os.path.abspath(os.path.join(cache, name))
        if not name.endswith(suffixes):
            continue
        age = now - os.path.getmtime(path)
        if path not in used and age > 30 * 86400:
            os.remove(path)
        elif path in used and age > 86400:
            os.utime(path)


def optimise(files, cache):
    """files with each PNG and art JSON replaced by its optimised copy in cache."""
    os.makedirs(cache, exist_ok=True)
    version = optipng_version()
    if version is None:
        print("package.py: no optipng (tools/web/deps.sh installs it): PNGs shipped as generated")
    recipe = f"{version} {' '.join(OPTIPNG)}"
    # The short effects the art generator keeps as WAV travel as Ogg Vorbis
    # (mono, about 86 kbit/s, the music's rate); the game takes a sound's
    # .ogg before its .wav.
    ogg = oggenc_version()
    if ogg is None:
        print("package.py: no oggenc (tools/web/deps.sh installs vorbis-tools): effects shipped as WAV")
    started, out = time.monotonic(), list(files)
    jobs, sounds = {}, {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for i, (rel, src) in enumerate(files):
            if version and rel.endswith(".png"):
                jobs[pool.submit(optimise_png, src, cache, recipe)] = i
            elif ogg and rel.startswith("assets/audio/") and rel.endswith(".wav"):
                sounds[pool.submit(to_ogg, src, cache, ogg)] = i
            elif rel.startswith("assets/") and rel.endswith(".json"):
                out[i] = (rel, compact_json(src, cache))
        made = 0
        for job in concurrent.futures.as_completed(jobs):
            path, new = job.result()
            out[jobs[job]] = (files[jobs[job]][0], path)
            made += new
        for job in concurrent.futures.as_completed(sounds):
            path = job.result()
            if path:
                out[sounds[job]] = (files[sounds[job]][0][: -len(".wav")] + ".ogg", path)
    prune(cache, [src for _, src in out], (".png", ".json", ".ogg"))
    if version:
        before = sum(os.path.getsize(src) for rel, src in files if rel.endswith(".png"))
        after = sum(os.path.getsize(src) for rel, src in out if rel.endswith(".png"))
        print(
            f"package.py: PNGs {before / 1e6:.1f} MB -> {after / 1e6:.1f} MB, {made} optimised now "
            f"in {time.monotonic() - started:.1f} s, {len(jobs) - made} from {cache}"
        )
    return out


# Pictures the eye reads to the pixel (letters on tiles, the hero, words drawn
# as images, buttons) stay exact; the rest is WebP at quality 90 with its
# alpha kept exact, which no one tells from the PNG at a phone's size
# (side-by-side screenshots in the README's browser section).
EXACT_WEBP = ("assets/images/letters/", "assets/images/wildCard/", "assets/images/Hero/")
CWEBP_LOSSY = ["cwebp", "-quiet", "-q", "90", "-alpha_q", "100", "-sharp_yuv", "-m", "6"]
CWEBP_EXACT = ["cwebp", "-quiet", "-lossless", "-exact", "-z", "6"]


def exact_picture(rel):
    name = os.path.basename(rel).lower()
    return rel.startswith(EXACT_WEBP) or "text" in name or name.startswith("btn")


def cwebp_version():
    try:
        return subprocess.run(["cwebp", "-version"], capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return None


def jpeg_size(body):
    """Width and height from a JPEG's first start-of-frame, or None."""
    i = 2
    while i + 9 < len(body) and body[i] == 0xFF:
        marker, length = body[i + 1], struct.unpack(">H", body[i + 2 : i + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack(">HH", body[i + 5 : i + 9])
            return width, height
        i += 2 + length
    return None


def png_header(width, height):
    """A PNG's signature and IHDR chunk: what the game reads a picture's size from."""
    ihdr = b"IHDR" + struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + ihdr + struct.pack(">I", zlib.crc32(ihdr))


def to_webp(rel, src, cache, version):
    """The WebP copy of a PNG or JPEG (cached), or None where it would not be
    smaller. A PNG lossy WebP does not make smaller (sharp-edged flat
    colours) is tried lossless; a JPEG, already lossy, only at quality 90."""
    if rel.endswith((".jpg", ".jpeg")):
        modes = [CWEBP_LOSSY]
    else:
        modes = [CWEBP_EXACT] if exact_picture(rel) else [CWEBP_LOSSY, CWEBP_EXACT]
    for args in modes:
        out = os.path.join(cache, cache_key(src, f"{version} {' '.join(args)}") + ".webp")
        if not os.path.isfile(out):
            tmp = f"{out}.{os.getpid()}.{threading.get_ident()}.tmp"
            subprocess.run(args + [src, "-o", tmp], check=True)
            os.replace(tmp, out)
        if os.path.getsize(out) < os.path.getsize(src):
            return out
    return None


def webp_copies(entries, cache):
    """rel -> WebP copy, for the PNGs and JPEGs of entries that one makes smaller."""
    version = cwebp_version()
    if version is None:
        print("package.py: no cwebp (tools/web/deps.sh installs webp): PNGs shipped as PNG")
        return {}
    pngs = [(rel, src) for rel, src in entries if rel.endswith((".png", ".jpg", ".jpeg"))]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        copies = list(pool.map(lambda e: to_webp(e[0], e[1], cache, version), pngs))
    prune(cache, [webp for webp in copies if webp], (".webp",))
    return {rel: webp for (rel, _), webp in zip(pngs, copies) if webp}


def pack(entries, prefix, webp=None):
    """With webp (rel -> WebP file), such a picture is packed as its PNG's
    signature and header (what the game reads for its size) and the WebP,
    which the page has the browser decode."""
    webp = webp or {}
    blob, index = bytearray(), []
    for rel, src in entries:
        with open(src, "rb") as f:
            body = f.read()
        entry = {"path": "/" + rel, "start": len(blob)}
        if rel in webp:
            # A PNG's own signature and IHDR chunk; a JPEG's size in the same form.
            body = body[:33] if rel.endswith(".png") else png_header(*jpeg_size(body))
            with open(webp[rel], "rb") as f:
                picture = f.read()
            entry["webp"] = [len(blob) + len(body), len(blob) + len(body) + len(picture)]
            body += picture
            entry["end"] = len(blob) + 33
        else:
            entry["end"] = len(blob) + len(body)
        index.append(entry)
        blob += body
    write_if_changed(prefix + ".data", bytes(blob))
    write_if_changed(prefix + ".json", json.dumps({"size": len(blob), "files": index}, indent=0).encode())


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", required=True, help="the generated art set (build/release/assets)")
    ap.add_argument("--data", required=True, help="the text sources (data/)")
    ap.add_argument("--manifest", required=True, help="path prefixes of the first package")
    ap.add_argument("--next-manifest", help="path prefixes of the second package (the way to level 1)")
    ap.add_argument("--out", required=True)
    ap.add_argument("--next", help="pack the second package as NEXT.data and NEXT.json")
    ap.add_argument("--rest", help="pack the rest as REST.data and REST.json")
    ap.add_argument("--cache", help="optimise PNGs and JSON, keeping the results here")
    ap.add_argument("--webp", action="store_true", help="pack the later packages' PNGs as WebP")
    args = ap.parse_args()

    if not os.path.isdir(args.assets) or not os.path.isfile(os.path.join(args.assets, "assets.json")):
        sys.exit(f"package.py: no art set in {args.assets}: build the native game first (make build)")
    manifests = [("first", args.manifest)] + ([("next", args.next_manifest)] if args.next_manifest else [])
    prefixes = {name: read_manifest(path) for name, path in manifests}
    files = []
    for top, root in (("assets", args.assets), ("data", args.data)):
        # The set's own index is for the build, not the game.
        files += [(f"{top}/{rel}", os.path.join(root, rel)) for rel in shipped(walk(root)) if rel != "assets.json"]

    if args.cache:
        files = optimise(files, args.cache)

    for name, path in manifests:
        unused = [p for p in prefixes[name] if not any(rel.startswith(p) for rel, _ in files)]
        if unused:
            sys.exit(f"package.py: {path} names what the set does not have: " + ", ".join(unused))

    os.makedirs(args.out, exist_ok=True)
    split = {"first": [], "next": [], "rest": []}
    for rel, src in files:
        # The first manifest that names a file takes it.
        home = next((name for name, _ in manifests if any(rel.startswith(p) for p in prefixes[name])), "rest")
        split[home].append((rel, src))
    # Everything the first package leaves out, so the game knows it is coming.
    rest_list = os.path.join(args.out, "rest_files.txt")
    write_if_changed(rest_list, "".join("/" + rel + "\n" for rel, _ in split["next"] + split["rest"]).encode())
    split["first"].append(("web/rest_files.txt", rest_list))
    for name, entries in split.items():
        root = os.path.join(args.out, name)
        wanted = {rel for rel, _ in entries}
        for rel in walk(root) if os.path.isdir(root) else []:
            if rel not in wanted:
                os.remove(os.path.join(root, rel))
        for rel, src in entries:
            place(src, os.path.join(root, rel))
        with open(os.path.join(args.out, name + ".txt"), "w", encoding="utf-8") as f:
            f.writelines(rel + "\n" for rel, _ in entries)
        size = sum(os.path.getsize(src) for _, src in entries)
        print(f"package.py: {name}: {len(entries)} files, {size / 1e6:.1f} MB")
    webp = {}
    if args.webp:
        if not args.cache:
            sys.exit("package.py: --webp needs --cache")
        started = time.monotonic()
        webp = webp_copies(split["next"] + split["rest"], args.cache)
        before = sum(os.path.getsize(src) for rel, src in split["next"] + split["rest"] if rel in webp)
        after = sum(os.path.getsize(path) for path in webp.values())
        print(
            f"package.py: {len(webp)} pictures of the later packages as WebP, {before / 1e6:.1f} MB -> "
            f"{after / 1e6:.1f} MB, in {time.monotonic() - started:.1f} s"
        )
    if args.next:
        pack(split["next"], args.next, webp)
    if args.rest:
        pack(split["rest"], args.rest, webp)


if __name__ == "__main__":
    main()
