#!/usr/bin/env python3
"""The browser smoke test of the web build, in headless Chromium at a phone's
viewport (390 x 844 CSS pixels, pixel ratio 3, touch).

  smoke.py BUILD_DIR [--screenshot-dir DIR]    the checks; exit 0 or 1
  smoke.py BUILD_DIR --measure [--runs N]      time to the first frame, JSON lines

The checks: the page loads and draws its first frame; the console shows no
error and no uncaught exception; a tap on Credits opens the credits (the
picture changes, a screenshot is saved) and the close button shuts them; the
music switch turned off in the sound overlay is still off after a reload (in
the saved file when the page exposes FS, and on screen); a word typed in
level 1 (?level=1) strikes the enemy, and ?resume then reopens that saved
battle, struck enemy and all.
"""

import argparse
import json
import os
import re
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import png  # noqa: E402
from cdp import REPO, SLOW_LINK, Chromium, DriverError  # noqa: E402

CONTENT_W, CONTENT_H = 320, 568

# Title menu and sound overlay, in content units.
CREDITS_BUTTON = (278, 513)
CREDITS_CLOSE = (290, 28)
SOUND_BUTTON = (42, 513)
MUSIC_SWITCH = (225, 284)
SOUND_CLOSE = (290, 199)  # the overlay's X; a tap on the dark layer closes it too

# The title animation (logo pieces, letters, glow: about 1.9 s) is over by then.
MENU_SETTLE_S = 2.5

SAVE_FILE = "/save/settings.json"
# The game's event log sits next to the save.
ANALYTICS_FILE = "/save/analytics.jsonl"
CREDITS_EVENT = "USER_VIEW_CREDITS"

# Watches the game's canvas right after each animation frame's callbacks, while
# a WebGL drawing buffer still holds the frame, until something is drawn. The
# page's own signal (window.vzFirstFrame) wins when it has one.
FIRST_PIXELS_PROBE = r"""
(() => {
  const s = window.__vzSmoke = {firstPixels: 0, error: ''};
  const raf = window.requestAnimationFrame.bind(window);
  let probe = null;
  function sample() {
    // Each sample stalls the GPU for a read-back: stop once anything has answered.
    if (s.firstPixels || window.vzFirstFrame) return;
    const c = document.getElementById('canvas') || document.querySelector('canvas');
    if (!c || !c.width || !c.height) return;
    try {
      if (!probe) { probe = document.createElement('canvas'); probe.width = probe.height = 24; }
      const g = probe.getContext('2d', {willReadFrequently: true});
      g.clearRect(0, 0, 24, 24);
      g.drawImage(c, 0, 0, 24, 24);
      const d = g.getImageData(0, 0, 24, 24).data;
      let lit = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] > 24 || d[i + 1] > 24 || d[i + 2] > 24) lit++;
      if (lit >= 24) s.firstPixels = performance.now();
    } catch (e) { s.error = String(e); }
  }
  window.requestAnimationFrame = function (cb) { return raf(t => { cb(t); sample(); }); };
})();
"""

FIRST_FRAME = "window.vzFirstFrame || (window.__vzSmoke && window.__vzSmoke.firstPixels) || 0"
WHICH_SIGNAL = "window.vzFirstFrame ? 'vzFirstFrame' : 'canvas pixels'"

CANVAS_RECT = """(() => {
  const c = document.getElementById('canvas') || document.querySelector('canvas');
  if (!c) return null;
  const r = c.getBoundingClientRect();
  return {x: r.left, y: r.top, width: r.width, height: r.height, dpr: devicePixelRatio,
          pixelWidth: c.width, pixelHeight: c.height,
          innerWidth: innerWidth, innerHeight: innerHeight,
          scrollWidth: document.documentElement.scrollWidth, scrollHeight: document.documentElement.scrollHeight};
})()"""

FS_EXPR = "((window.Module && window.Module.FS) || window.FS)"


class SmokeFailure(Exception):
    pass


class Content:
    """Where the 320 x 568 content sits in CSS pixels: the canvas's box,
    letterboxed to the content's aspect."""

    def __init__(self, rect):
        self.rect = rect
        scale = min(rect["width"] / CONTENT_W, rect["height"] / CONTENT_H)
        if scale <= 0:
            raise SmokeFailure(f"the canvas has no size: {rect['width']}x{rect['height']}")
        self.scale = scale
        self.x = rect["x"] + (rect["width"] - CONTENT_W * scale) / 2
        self.y = rect["y"] + (rect["height"] - CONTENT_H * scale) / 2

    def point(self, cx, cy):
        return self.x + cx * self.scale, self.y + cy * self.scale

    def clip(self, target_width=160):
        """Screenshot clip of the content area, scaled down to about target_width pixels."""
        css_w, css_h = CONTENT_W * self.scale, CONTENT_H * self.scale
        return {
            "x": self.x,
            "y": self.y,
            "width": css_w,
            "height": css_h,
            "scale": target_width / (css_w * self.rect["dpr"]),
        }


def region(cx, cy, half_w, half_h):
    """A content-unit box around a point, as fractions of the content."""
    return (
        (cx - half_w) / CONTENT_W,
        (cy - half_h) / CONTENT_H,
        (cx + half_w) / CONTENT_W,
        (cy + half_h) / CONTENT_H,
    )


# -- the server --------------------------------------------------------------


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """tools/web/serve.py on a free port; its first stdout line is the address."""

    def __init__(self, script, build_dir, timeout=15.0):
        self.proc = None
        port = free_port()
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(
            [sys.executable, script, build_dir, "--port", str(port)],
            stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE,
            stderr=self.log,
        )
        first = []
        reader = threading.Thread(target=lambda: first.append(self.proc.stdout.readline()), daemon=True)
        reader.start()
        reader.join(timeout)
        line = first[0].decode("utf-8", "replace").strip() if first else ""
        m = re.search(r"http://127\.0\.0\.1:\d+/\S*", line)
        if not m:
            self.stop()
            raise SmokeFailure(f"serve.py gave no address within {timeout:.0f} s (first line: {line!r})")
        self.url = m.group(0)
        self.origin = re.match(r"http://[^/]+", self.url).group(0)
        # Keep its stdout drained so a chatty server never blocks.
        threading.Thread(target=lambda: self.proc.stdout.read(), daemon=True).start()

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc = None


# -- steps -------------------------------------------------------------------


def open_game(browser, url, timeout, throttled=False):
    page = browser.new_page()
    page.emulate_phone()
    page.add_init_script(FIRST_PIXELS_PROBE)
    if throttled:
        page.clear_cache(disable=True)
        page.throttle(SLOW_LINK["latency"], SLOW_LINK["downloadThroughput"], SLOW_LINK["uploadThroughput"])
    page.navigate(url, wait_load=False, timeout=timeout)
    return page


def wait_first_frame(page, timeout):
    """Milliseconds from navigation to the first drawn frame, and which signal said so."""
    deadline = time.monotonic() + timeout
    next_shot = time.monotonic() + 1.0
    while True:
        t = page.evaluate(FIRST_FRAME)
        if t:
            return float(t), page.evaluate(WHICH_SIGNAL)
        now = time.monotonic()
        # Last resort, for a page that draws outside animation frames: the
        # compositor's picture of the canvas. Its time is only as good as the polling.
        if now >= next_shot:
            next_shot = now + 1.0
            rect = page.evaluate(CANVAS_RECT)
            if rect and rect["width"] > 0 and rect["height"] > 0:
                pic = png.decode(page.screenshot(clip=Content(rect).clip(48)))
                if pic.lit_fraction() > 0.05:
                    return page.evaluate("performance.now()"), "screenshot"
        if page.errors():
            raise SmokeFailure(f"console error before the first frame: {page.errors()[0]}")
        if now >= deadline:
            probe_error = page.evaluate("window.__vzSmoke && window.__vzSmoke.error")
            extra = f" (canvas probe: {probe_error})" if probe_error else ""
            raise SmokeFailure(f"no first frame within {timeout:.0f} s{extra}")
        page.session.pump(0.05)


def settle(page, seconds):
    page.session.pump(seconds)


def wait_all_loaded(page, timeout):
    """A page that loads the rest after the menu declares window.vzAllLoaded = 0
    and sets it when all is in; until then a busy cover may take the taps."""
    if page.evaluate("'vzAllLoaded' in window"):
        return page.wait_for("window.vzAllLoaded", timeout=timeout, what="window.vzAllLoaded", stop_on_error=True)
    return None


def check_console(page, when):
    errors = page.errors()
    if errors:
        more = f" (+{len(errors) - 1} more)" if len(errors) > 1 else ""
        raise SmokeFailure(f"console error {when}: {errors[0]}{more}")


def check_layout(rect):
    """The page fits the phone: nothing scrolls, the content takes the largest
    box that fits, drawn at the device's pixel ratio."""
    if rect["scrollWidth"] > rect["innerWidth"] + 1 or rect["scrollHeight"] > rect["innerHeight"] + 1:
        raise SmokeFailure(
            f"the page scrolls: {rect['scrollWidth']}x{rect['scrollHeight']} in a "
            f"{rect['innerWidth']}x{rect['innerHeight']} viewport"
        )
    content = Content(rect)
    # The largest 320 x 568 box that fits 390 x 844 is 390 wide.
    fit = min(rect["innerWidth"] / CONTENT_W, rect["innerHeight"] / CONTENT_H)
    if content.scale < fit * 0.98:
        raise SmokeFailure(
            f"the content is {CONTENT_W * content.scale:.0f}x{CONTENT_H * content.scale:.0f} CSS px, "
            f"smaller than the {CONTENT_W * fit:.0f}x{CONTENT_H * fit:.0f} that fit the viewport"
        )
    ratio = rect["pixelWidth"] / rect["width"]
    if ratio < rect["dpr"] * 0.98:
        raise SmokeFailure(
            f"the canvas is blurred: {rect['pixelWidth']} pixels over {rect['width']:.0f} CSS px "
            f"at a pixel ratio of {rect['dpr']}"
        )
    return content


def shot(page, content, width=160):
    return png.decode(page.screenshot(clip=content.clip(width)))


def save_screenshot(page, content, directory, name):
    if not directory:
        return None
    os.makedirs(directory, exist_ok=True)
    path = os.path.join(directory, name)
    clip = content.clip()
    clip["scale"] = 1  # full resolution: CSS pixels times the pixel ratio
    page.screenshot(path=path, clip=clip)
    return path


def tap(page, content, point, settle_s=0.6):
    page.tap(*content.point(*point))
    settle(page, settle_s)


def check_credits(page, content, screenshot_dir):
    """Credits open on a tap and cover the menu; their X brings the menu back.
    Where the page exposes FS, the game's own event log confirms it was the credits."""
    events_before = read_text(page, ANALYTICS_FILE)
    menu = shot(page, content)
    tap(page, content, CREDITS_BUTTON)
    credits = shot(page, content)
    # The credits' list covers the hero, their background the Credits button;
    # the menu's spinning gear alone would not change either.
    regions = {"list": region(160, 250, 100, 60), "button": region(*CREDITS_BUTTON, 25, 25)}
    changed = {name: png.difference(menu, credits, r) for name, r in regions.items()}
    if min(changed.values()) < 20:
        raise SmokeFailure(
            "the credits did not open: the picture barely changed after the tap ("
            + ", ".join(f"{name} {d:.1f}" for name, d in changed.items())
            + " of 255)"
        )
    if credits.lit_fraction() < 0.2:
        raise SmokeFailure("the credits are mostly black")
    if events_before is not None:
        events = read_text(page, ANALYTICS_FILE) or ""
        if events.count(CREDITS_EVENT) <= (events_before or "").count(CREDITS_EVENT):
            raise SmokeFailure(f"the picture changed but {ANALYTICS_FILE} has no new {CREDITS_EVENT}")
    path = save_screenshot(page, content, screenshot_dir, "credits.png")
    tap(page, content, CREDITS_CLOSE)
    back = shot(page, content)
    again = png.difference(menu, back, regions["button"])
    if again > changed["button"] / 2:
        raise SmokeFailure(f"the credits' close button did not bring the menu back (difference {again:.1f})")
    return path


def has_fs(page):
    return bool(page.evaluate(f"!!{FS_EXPR}"))


def read_text(page, path):
    """A file of the game's file system: its text, "" when it does not exist,
    None when the page does not expose FS."""
    if not has_fs(page):
        return None
    return page.evaluate(
        f"(() => {{ try {{ return {FS_EXPR}.readFile({json.dumps(path)}, {{encoding: 'utf8'}}); }}"
        " catch (e) { return ''; } })()"
    )


def read_save(page):
    """The settings file as JSON, or None when the page does not expose FS."""
    text = read_text(page, SAVE_FILE)
    if text is None:
        return None
    return json.loads(text) if text else {}


def sync_count(page):
    return page.evaluate("window.vzSyncCount || 0")


def music_switch(page, content):
    return shot(page, content), region(MUSIC_SWITCH[0], MUSIC_SWITCH[1], 30, 30)


def check_music_kept(page, content, screenshot_dir, timeout):
    """Music off in the sound overlay stays off over a reload."""
    saved = read_save(page)
    if saved is not None and saved.get("music") is False:
        raise SmokeFailure(f"music is already off in a fresh profile's {SAVE_FILE}")

    tap(page, content, SOUND_BUTTON, settle_s=1.0)  # the overlay fades in over 500 ms
    on_pic, box = music_switch(page, content)
    syncs = sync_count(page)
    tap(page, content, MUSIC_SWITCH, settle_s=0.4)
    off_pic, _ = music_switch(page, content)
    if png.difference(on_pic, off_pic, box) < 10:
        raise SmokeFailure("the music switch did not change on a tap")
    save_screenshot(page, content, screenshot_dir, "sound-music-off.png")

    # The save must reach IndexedDB before the reload.
    if page.evaluate("'vzSyncCount' in window"):
        page.wait_for(
            f"(window.vzSyncCount || 0) > {syncs}", timeout=10, what="the save's write-back", stop_on_error=True
        )
    else:
        settle(page, 2.0)
    if saved is not None:
        now = read_save(page)
        if now.get("music") is not False:
            raise SmokeFailure(f"{SAVE_FILE} has music {now.get('music')!r} after the switch, not false")

    page.reload()
    wait_first_frame(page, timeout)
    content = check_layout(page.evaluate(CANVAS_RECT))
    wait_all_loaded(page, timeout)
    settle(page, 1.0)  # the speaker takes taps from the start; the overlay covers the animation
    if saved is not None:
        after = read_save(page)
        if after.get("music") is not False:
            raise SmokeFailure(f"music is on again after the reload ({SAVE_FILE} has music {after.get('music')!r})")
    tap(page, content, SOUND_BUTTON, settle_s=1.0)
    reloaded, _ = music_switch(page, content)
    to_off, to_on = png.difference(off_pic, reloaded, box), png.difference(on_pic, reloaded, box)
    if to_off >= to_on:
        raise SmokeFailure(
            f"the music switch shows on after the reload (difference to off {to_off:.1f}, to on {to_on:.1f})"
        )
    save_screenshot(page, content, screenshot_dir, "sound-after-reload.png")
    tap(page, content, SOUND_CLOSE)
    return "file and screen" if saved is not None else "screen"


STATE = "Module.ccall('vz_state', 'string')"


def game_state(page):
    """The game's automation state line (the desktop's `state`), or None."""
    text = page.evaluate(f"(window.Module && Module.ccall) ? {STATE} : null")
    return json.loads(text) if text and text != "null" else None


def check_word_submitted(page, content, server_url, timeout):
    """Opens level 1 (vorrik.html?level=1, as the desktop's --level 1),
    taps through its tutorial pages, types the starter hand's word "hand"
    with the keyboard, submits it with Enter and passes when the enemy has
    lost health and the console stayed clean."""
    page.navigate(server_url + "?level=1")
    page.wait_for("window.vzFirstFrame", timeout=timeout, what="the first frame of the battle", stop_on_error=True)
    page.wait_for(f"(() => {{ try {{ const s = JSON.parse({STATE}); return s && s.scene === 'game' && s.enemy; }}"
                  " catch (e) { return false; } })()", timeout=timeout, what="the battle screen", stop_on_error=True)
    settle(page, 2.0)
    start = game_state(page)
    if sorted(start["rack"][:4]) != sorted([8, 1, 14, 4]):
        raise SmokeFailure(f"level 1 does not deal h, a, n, d into slots 1-4: {start['rack']}")
    # The tutorial's pages go on a tap each; a few more taps land on the board harmlessly.
    for _ in range(8):
        tap(page, content, (160, 480), settle_s=0.7)
    page.type_text("hand")
    settle(page, 0.6)
    placed = game_state(page)
    if placed["input"] != "hand":
        raise SmokeFailure(f"typing 'hand' put {placed['input']!r} in the input row")
    page.press_key("Enter", code="Enter", key_code=13)
    page.wait_for(f"JSON.parse({STATE}).enemy.health < {start['enemy']['health']}", timeout=timeout,
                  what="the enemy to lose health to the word", stop_on_error=True)
    after = game_state(page)
    check_console(page, "after a word in battle")
    return f"{start['enemy']['kind']} {start['enemy']['health']} -> {after['enemy']['health']}", after


def check_resumed(page, content, server_url, struck, timeout):
    """After the word of check_word_submitted (the battle saved with the enemy
    struck), opens vorrik.html?resume (as the desktop's --resume) and passes
    when the battle screen opens on the saved battle: the same level, enemy
    and the enemy's health as struck, not a fresh one."""
    saved = read_save(page)
    if saved is not None:
        page.wait_for(f"(() => {{ try {{ return JSON.parse({FS_EXPR}.readFile({json.dumps(SAVE_FILE)},"
                      f" {{encoding: 'utf8'}})).curEnemyHealth === {struck['enemy']['health']}; }}"
                      " catch (e) { return false; } })()", timeout=timeout, what="the blow in the save file",
                      stop_on_error=True)
    settle(page, 2.5)  # the save's write-back to IndexedDB
    page.navigate(server_url + "?resume")
    page.wait_for("window.vzFirstFrame", timeout=timeout, what="the first frame of the resumed battle",
                  stop_on_error=True)
    page.wait_for(f"(() => {{ try {{ const s = JSON.parse({STATE}); return s && s.scene === 'game' && s.enemy; }}"
                  " catch (e) { return false; } })()", timeout=timeout, what="?resume to open the saved battle",
                  stop_on_error=True)
    settle(page, 1.0)
    resumed = game_state(page)
    want = (struck["level"], struck["enemy"]["kind"], struck["enemy"]["health"])
    got = (resumed["level"], resumed["enemy"]["kind"], resumed["enemy"]["health"])
    if got != want:
        raise SmokeFailure(f"?resume opened level {got[0]} against {got[1]} at {got[2]} health, "
                           f"not the saved battle (level {want[0]}, {want[1]} at {want[2]})")
    check_console(page, "in the resumed battle")
    return f"{got[1]} at {got[2]} on level {got[0]}"


# -- modes -------------------------------------------------------------------


def run_checks(args, server):
    started = time.monotonic()
    with Chromium(binary=args.chromium) as browser:
        page = open_game(browser, server.url, args.timeout)
        first_ms, source = wait_first_frame(page, args.timeout)
        rect = page.evaluate(CANVAS_RECT)
        content = check_layout(rect)
        wait_all_loaded(page, args.timeout)
        settle(page, MENU_SETTLE_S)
        check_console(page, "on the title menu")
        save_screenshot(page, content, args.screenshot_dir, "menu.png")

        check_credits(page, content, args.screenshot_dir)
        check_console(page, "with the credits")

        kept = check_music_kept(page, content, args.screenshot_dir, args.timeout)
        check_console(page, "after the reload")
        blow, struck = check_word_submitted(page, content, server.url, args.timeout)
        save_screenshot(page, content, args.screenshot_dir, "battle.png")
        resumed = check_resumed(page, content, server.url, struck, args.timeout)
        save_screenshot(page, content, args.screenshot_dir, "battle-resumed.png")
        if args.verbose:
            for entry in page.console:
                print(f"  {entry}")
    took = time.monotonic() - started
    print(
        f"web smoke: OK in {took:.1f} s (first frame {first_ms:.0f} ms by {source}, credits opened and closed, "
        f"music off kept over a reload on {kept}, a typed word struck {blow}, ?resume reopened {resumed})"
    )


def measure_once(args, server, throttled):
    with Chromium(binary=args.chromium) as browser:
        page = open_game(browser, server.url, args.timeout, throttled=throttled)
        received = {}
        if page.network_on:

            def count(ev):
                if ev["method"] == "Network.loadingFinished":
                    received[ev["params"]["requestId"]] = ev["params"].get("encodedDataLength", 0)

            page.session.listeners.append(count)
        first_ms, source = wait_first_frame(page, args.timeout)
        all_ms = wait_all_loaded(page, args.timeout)
        settle(page, 0.2)
        check_console(page, "while measuring")
    line = {
        "link": "9Mbit/s+150ms, no cache" if throttled else "loopback",
        "first_frame_ms": round(first_ms),
        "signal": source,
    }
    if all_ms:
        line["all_loaded_ms"] = round(all_ms)
    if received:
        line["bytes_received"] = sum(received.values())
    return line


def run_measure(args, server):
    for throttled in (False, True):
        runs = [measure_once(args, server, throttled) for _ in range(args.runs)]
        for r in runs:
            print(json.dumps(r), flush=True)
        if args.runs > 1:
            summary = {"link": runs[0]["link"], "runs": args.runs}
            for key in ("first_frame_ms", "all_loaded_ms"):
                values = [r[key] for r in runs if key in r]
                if values:
                    summary["median_" + key] = round(statistics.median(values))
            print(json.dumps(summary), flush=True)


# The download's goals at 9 Mbit/s and 150 ms with an empty cache, in
# seconds; the cold-load check fails only past twice these.
COLD_GOALS = {"menu_ms": 2.0, "battle_ms": 5.0, "all_ms": 8.0}


def check_cold_load(args, server):
    """One cold visit as a phone on the slow link (tools/web/load_times.py):
    reports its figures against the goals, fails past twice a goal."""
    sys.path.insert(0, os.path.join(REPO, "tools", "web"))
    import load_times

    with Chromium(binary=args.chromium) as browser:
        r = load_times.one_run(browser, server.url, args.timeout)
    late = [f"{k} {r[k] / 1000:.1f} s (goal {goal:g} s)" for k, goal in COLD_GOALS.items() if r[k] > 2000 * goal]
    print("web smoke: cold load: " + load_times.describe(r), flush=True)
    if late:
        raise SmokeFailure("the cold load is far past its goals: " + ", ".join(late))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("build_dir", help="the web build (vorrik.html and its files)")
    ap.add_argument("--screenshot-dir", help="save menu, credits and sound overlay screenshots here")
    ap.add_argument("--measure", action="store_true", help="time the first frame locally and on a slow link")
    ap.add_argument("--runs", type=int, default=1, help="measurement runs per link")
    ap.add_argument("--cold-load", action="store_true", help="also time a cold visit on the slow link")
    ap.add_argument("--timeout", type=float, default=60.0, help="seconds to wait for the first frame")
    ap.add_argument("--server", default=os.path.join(REPO, "tools", "web", "serve.py"), help="the page server")
    ap.add_argument("--chromium", help="browser binary (default $CHROMIUM, else chromium on PATH)")
    ap.add_argument("-v", "--verbose", action="store_true", help="print the console at the end")
    args = ap.parse_args(argv)

    if not os.path.isfile(os.path.join(args.build_dir, "vorrik.html")):
        print(f"web smoke: FAILED: no vorrik.html in {args.build_dir} (run make web)")
        return 1
    if not os.path.isfile(args.server):
        print(f"web smoke: FAILED: no server script at {args.server}")
        return 1
    # A CI timeout's SIGTERM still ends the browser and the server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    server = None
    try:
        server = Server(args.server, args.build_dir)
        if args.measure:
            run_measure(args, server)
        else:
            run_checks(args, server)
            if args.cold_load:
                check_cold_load(args, server)
        return 0
    except (SmokeFailure, DriverError, png.PngError) as e:
        print("web smoke: FAILED: " + " ".join(str(e).split()))
        return 1
    except KeyboardInterrupt:
        print("web smoke: FAILED: interrupted")
        return 1
    finally:
        if server:
            server.stop()


if __name__ == "__main__":
    sys.exit(main())
