#!/usr/bin/env python3
"""Shows that the smoke test catches what it is meant to: each fault below is
put into a copy of the web build (an edit of the built page or scripts), the
smoke test is run on the copy, and it must fail at the check meant for it.

  faults.py BUILD_DIR [--only NAME ...]

Prints one line per fault and exits 1 when the smoke test passed a broken
build, or failed it for another reason. The build itself is never changed.
The faults run side by side, each with its own browser; about a minute.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(HERE)


def edit(path, old, new):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if old not in text:
        raise RuntimeError(f"{os.path.basename(path)} has no {old!r}: the fault no longer applies")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace(old, new))
    gz = path + ".gz"
    if os.path.exists(gz):
        os.remove(gz)  # the server would serve the old one


# Once the board is free (no lesson up), a layer of the page swallows every
# touch and click on its lower part, where the tiles and Submit are.
BLOCK_BOARD = """<script>
["touchstart", "touchend", "touchmove", "mousedown", "mouseup", "pointerdown", "pointerup"].forEach(function (type) {
  window.addEventListener(type, function (e) {
    var p = e.touches ? (e.changedTouches[0] || {}) : e;
    try {
      var s = JSON.parse(Module.ccall("vz_state", "string"));
      if (s.scene === "game" && s.cover === null && p.clientY > innerHeight * 0.55) e.stopImmediatePropagation();
    } catch (err) {}
  }, true);
});
</script>
</body>"""


def template(d):
    """The copy's own service worker code, beside it, which rehash builds from."""
    return os.path.join(os.path.dirname(d), "sw.js")


def rehash(d):
    """The service worker's list as the build would have written it for the
    changed files (it caches only the files it lists, byte for byte)."""
    subprocess.run(
        [sys.executable, os.path.join(TOOLS, "offline.py"), d, "--icons", os.path.join(d, "icons"),
         "--manifest", os.path.join(d, "vorrik.webmanifest"), "--worker", template(d)],
        check=True, stdout=subprocess.DEVNULL)
    gz = os.path.join(d, "sw.js.gz")
    if os.path.exists(gz):
        os.remove(gz)


def block_board(d):
    edit(os.path.join(d, "vorrik.html"), "</body>", BLOCK_BOARD)


def drop_hidden_handler(d):
    edit(os.path.join(d, "vorrik.js"), "if(document.hidden)_vz_web_hidden();", "")


def drop_sounds(d):
    # Both packages put their sounds somewhere the game never looks.
    edit(os.path.join(d, "vorrik.data.js"), "/assets/audio/", "/assets/nosound/")
    edit(os.path.join(d, "vorrik.data.js"), '"/assets", "audio"', '"/assets", "nosound"')
    edit(os.path.join(d, "vorrik-rest.json"), "/assets/audio/", "/assets/nosound/")


def drop_worker(d):
    for name in ("sw.js", "sw.js.gz"):
        path = os.path.join(d, name)
        if not os.path.exists(path) and name == "sw.js":
            raise RuntimeError("the build has no sw.js: the fault no longer applies")
        if os.path.exists(path):
            os.remove(path)


def worker_serves_nothing(d):
    # Registered and caching, but every request goes to the network.
    edit(template(d), 'self.addEventListener("fetch"', 'self.addEventListener("no-fetch"')


# name: (the change, what the failure must speak of)
FAULTS = {
    "board-touches-blocked": (block_board, "touching the tiles"),
    "hidden-tab-handler-removed": (drop_hidden_handler, "hidden tab"),
    "every-sound-missing": (drop_sounds, "music on the sound output"),
    "service-worker-missing": (drop_worker, "service worker"),
    "service-worker-serves-nothing": (worker_serves_nothing, "a second visit downloaded"),
}


def run(build, name):
    change, expected = FAULTS[name]
    with tempfile.TemporaryDirectory(prefix="vz-fault-") as tmp:
        copy = os.path.join(tmp, "web")
        shutil.copytree(build, copy)
        shutil.copy(os.path.join(TOOLS, "sw.js"), template(copy))
        try:
            change(copy)
            if os.path.exists(os.path.join(copy, "sw.js")):
                rehash(copy)
        except RuntimeError as e:
            return False, f"{name}: cannot apply: {e}"
        r = subprocess.run(
            [sys.executable, os.path.join(HERE, "smoke.py"), copy, "--timeout", "30"],
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
        )
    last = (r.stdout.strip().splitlines() or [""])[-1]
    if r.returncode == 0:
        return False, f"{name}: NOT CAUGHT, the smoke test passed"
    if expected not in last:
        return False, f"{name}: failed for another reason: {last}"
    return True, f"{name}: caught: {last}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("build_dir")
    ap.add_argument("--only", nargs="+", choices=sorted(FAULTS), help="these faults alone")
    args = ap.parse_args()
    names = args.only or list(FAULTS)
    with ThreadPoolExecutor(len(names)) as pool:
        results = list(pool.map(lambda n: run(args.build_dir, n), names))
    for _, line in results:
        print(line, flush=True)
    return 0 if all(ok for ok, _ in results) else 1


if __name__ == "__main__":
    sys.exit(main())
