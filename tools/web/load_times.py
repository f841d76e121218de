#!/usr/bin/env python3
"""How long a phone player waits for the browser build, on a slow link.

  load_times.py BUILD_DIR [--runs N] [--json]

Serves the build (tools/web/serve.py), opens it in headless Chromium as a
phone (390 x 844 CSS px, pixel ratio 3, touch) with an empty cache over an
emulated link (150 ms latency, 9 Mbit/s down, 1.5 Mbit/s up), and times from
the page's request:

  menu      the title menu's first frame (the page's window.vzFirstFrame)
  battle    level 1's battle taking letters, reached as a player would: a tap
            on Play as soon as the menu shows, then on level 1, then on Go,
            each as soon as its screen is up (a waiting screen counts)
  all       everything downloaded (window.vzAllLoaded)

and then what a second visit downloads, after a reload with the cache kept.
Prints one line per run and the medians; with --json, JSON lines.
"""

import argparse
import json
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "smoke"))

from cdp import PHONE, Chromium, DriverError  # noqa: E402
from smoke import CANVAS_RECT, STATE, Content, Server, SmokeFailure  # noqa: E402

LATENCY_MS = 150
DOWN = 9_000_000 // 8
UP = 1_500_000 // 8

# Content units (320 x 568) of what the player taps on the way to level 1.
PLAY = (160, 513)
LEVEL_1 = (160, 502)
GO = (160, 445)

SCENE = f"(() => {{ try {{ const s = JSON.parse({STATE}); return s ? s.scene : ''; }} catch (e) {{ return ''; }} }})()"
BUSY = "(() => { const b = document.getElementById('busy'); return !!b && getComputedStyle(b).display !== 'none'; })()"
# The battle takes letters: the board is built and nothing covers it but the
# lesson of level 1's tutorial, which is the game's and not a download's.
PLAYABLE = (
    f"(() => {{ try {{ const s = JSON.parse({STATE}); return !!(s && s.scene === 'game' && s.enemy"
    " && s.rack && s.rack.length === 10) && !" + BUSY + "; } catch (e) { return false; } })()"
)


class Traffic:
    """Bytes and answers of every request on the page, from the Network domain."""

    def __init__(self, page):
        self.responses = {}
        self.finished = {}
        page.session.listeners.append(self.on_event)

    def on_event(self, ev):
        p = ev.get("params", {})
        if ev["method"] == "Network.responseReceived":
            r = p["response"]
            self.responses[p["requestId"]] = (r["url"].rsplit("/", 1)[-1], r["status"], r.get("fromServiceWorker"))
        elif ev["method"] == "Network.loadingFinished":
            self.finished[p["requestId"]] = p.get("encodedDataLength", 0)

    def reset(self):
        self.responses.clear()
        self.finished.clear()

    def total(self):
        return sum(self.finished.values())

    def files(self):
        out = []
        for rid, (name, status, from_sw) in sorted(self.responses.items()):
            out.append({"file": name, "status": status, "bytes": self.finished.get(rid, 0), "sw": bool(from_sw)})
        return out


def now_ms(page):
    return float(page.evaluate("performance.now()"))


def wait(page, expression, timeout, what):
    return page.wait_for(expression, timeout=timeout, interval=0.02, what=what, stop_on_error=True)


def tap_until(page, content, point, leave_scene, timeout, what):
    """Taps until the scene is no longer leave_scene (a tap during the title's
    entrance or under the busy cover may be taken by something else)."""
    deadline = time.monotonic() + timeout
    while True:
        if not page.evaluate(BUSY):
            page.tap(*content.point(*point))
        try:
            page.wait_for(f"{SCENE} !== {json.dumps(leave_scene)}", timeout=0.5, interval=0.02)
            return
        except DriverError:
            if time.monotonic() > deadline:
                raise SmokeFailure(f"{what}: still on {leave_scene} after {timeout:.0f} s")


def one_run(browser, url, timeout):
    page = browser.new_page()
    page.emulate_phone()
    traffic = Traffic(page)
    page.clear_cache(disable=False)
    page.throttle(LATENCY_MS, DOWN, UP)
    page.navigate(url, wait_load=False, timeout=timeout)
    menu = float(wait(page, "window.vzFirstFrame", timeout, "the title menu's first frame"))
    if page.evaluate(SCENE) != "menu":
        raise SmokeFailure(f"the first frame is of {page.evaluate(SCENE)!r}, not the title menu")
    content = Content(page.evaluate(CANVAS_RECT))
    tapped = now_ms(page)
    tap_until(page, content, PLAY, "menu", timeout, "Play")
    wait(page, f"{SCENE} === 'levelSelect' && !{BUSY}", timeout, "the level select")
    steps = {"levelSelect": now_ms(page)}
    tap_until(page, content, LEVEL_1, "levelSelect", timeout, "level 1")
    wait(page, f"{SCENE} === 'equip' && !{BUSY}", timeout, "the equip screen")
    steps["equip"] = now_ms(page)
    tap_until(page, content, GO, "equip", timeout, "Go")
    wait(page, PLAYABLE, timeout, "level 1's battle")
    battle = now_ms(page)
    everything = float(wait(page, "window.vzAllLoaded", timeout, "everything loaded"))
    # The way to level 1's package, where the page has one.
    steps["nextLanded"] = float(page.evaluate("window.vzNextLoaded || 0"))
    steps["playTapped"] = tapped
    first_bytes = traffic.total()
    errors = page.errors()
    if errors:
        raise SmokeFailure(f"console error during the cold load: {errors[0]}")

    # A second visit: the same tab, the cache kept, the link as slow.
    page.session.pump(3.0)  # let the saves and any late writes settle
    traffic.reset()
    page.reload(wait_load=False)
    wait(page, "window.vzFirstFrame", timeout, "the first frame of the second visit")
    wait(page, "window.vzAllLoaded", timeout, "everything loaded on the second visit")
    page.session.pump(1.0)
    again = traffic.total()
    return {
        "menu_ms": round(menu),
        "battle_ms": round(battle),
        "all_ms": round(everything),
        "steps_ms": {k: round(v) for k, v in steps.items()},
        "cold_bytes": first_bytes,
        "second_visit_bytes": again,
        "second_visit_files": traffic.files(),
    }


def measure(build_dir, runs=1, timeout=60.0, chromium=None, server_script=None):
    server = Server(server_script or os.path.join(HERE, "serve.py"), build_dir)
    try:
        out = []
        for _ in range(runs):
            # A fresh browser each run: nothing cached, nothing stored.
            with Chromium(binary=chromium) as browser:
                out.append(one_run(browser, server.url, timeout))
        return out
    finally:
        server.stop()


def summary(results):
    keys = ("menu_ms", "battle_ms", "all_ms", "cold_bytes", "second_visit_bytes")
    return {k: round(statistics.median(r[k] for r in results)) for k in keys}


def describe(r):
    return (
        f"title menu {r['menu_ms'] / 1000:.2f} s, level 1 playable {r['battle_ms'] / 1000:.2f} s, "
        f"everything {r['all_ms'] / 1000:.2f} s, {r['cold_bytes'] / 1e6:.2f} MB; "
        f"second visit {r['second_visit_bytes'] / 1e3:.1f} kB"
    )


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("build_dir")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--timeout", type=float, default=60.0)
    ap.add_argument("--chromium", help="browser binary (default $CHROMIUM, else chromium on PATH)")
    ap.add_argument("--json", action="store_true", help="JSON lines, with each file of the second visit")
    ap.add_argument("-v", "--verbose", action="store_true", help="list the second visit's requests")
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.build_dir, "vorrik.html")):
        sys.exit(f"load_times.py: no vorrik.html in {args.build_dir} (run make web)")
    print(
        f"load_times.py: {PHONE['width']}x{PHONE['height']} at {PHONE['deviceScaleFactor']}x, "
        f"{LATENCY_MS} ms, {DOWN * 8 / 1e6:g} Mbit/s down, {UP * 8 / 1e6:g} up, cold cache",
        file=sys.stderr,
    )
    try:
        results = measure(args.build_dir, args.runs, args.timeout, args.chromium)
    except (SmokeFailure, DriverError) as e:
        sys.exit("load_times.py: FAILED: " + " ".join(str(e).split()))
    for i, r in enumerate(results, 1):
        if args.json:
            print(json.dumps(r))
        else:
            print(f"run {i}: {describe(r)}")
            if args.verbose:
                print("  " + ", ".join(f"{k} at {v / 1000:.2f} s" for k, v in r["steps_ms"].items() if v))
                for f in r["second_visit_files"]:
                    print(f"  {f['status']} {f['file']} {f['bytes']} bytes" + (" (service worker)" if f["sw"] else ""))
    med = summary(results)
    print(json.dumps(dict(median=True, runs=len(results), **med)) if args.json else f"median of {len(results)}: {describe(med)}")


if __name__ == "__main__":
    main()
