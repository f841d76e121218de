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
battle, struck enemy and all. As a phone's player: the page is installable
(manifest, icons); a hidden tab suspends the game and silences its sound
output, which comes back with the tab; with fingers alone, the title menu's
Play, level 1 on the map and the equip screen lead to a battle where the word
"hand" is placed by touching its tiles (two fingers down at once for the last
two) and Submit strikes the enemy, with the taps heard; that visit comes whole
from the service worker, and with the network cut the game starts again; the
game warned about no sound; a new build on the server takes over whole, the
old page staying on the old one. The title menu fills the whole screen of the
phone and of a 3:4 tablet, and a new pixel ratio re-sizes the canvas. tools/web/smoke/faults.py shows these checks
fail on builds broken on purpose.
"""

import argparse
import json
import os
import re
import shutil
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

# Listens to what the game's sound output carries: SDL's audio is a script
# processor, whose buffers are read after SDL filled them. `loud` counts the
# buffers with sound in them, `calls` all of them.
AUDIO_PROBE = r"""
(() => {
  const a = window.__vzAudio = {calls: 0, loud: 0, lastLoud: 0};
  const Ctx = window.AudioContext || window.webkitAudioContext;
  const hook = Ctx && Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  if (!hook) return;
  const make = Ctx.prototype.createScriptProcessor;
  Ctx.prototype.createScriptProcessor = function (...args) {
    const node = make.apply(this, args);
    Object.defineProperty(node, 'onaudioprocess', {
      configurable: true,
      get: () => hook.get.call(node),
      set: (fill) => hook.set.call(node, (e) => {
        fill(e);
        a.calls++;
        const out = e.outputBuffer.getChannelData(0);
        for (let i = 0; i < out.length; i += 4) if (Math.abs(out[i]) > 1e-3) { a.loud++; a.lastLoud = performance.now(); break; }
      }),
    });
    return node;
  };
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

    def requests(self):
        """The paths asked for so far, in order (the server logs each request)."""
        self.log.flush()
        self.log.seek(0)
        text = self.log.read().decode("utf-8", "replace")
        self.log.seek(0, os.SEEK_END)
        return re.findall(r'"GET (/[^ ?"]*)', text)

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
    page.add_init_script(AUDIO_PROBE)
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


# The phone of the other checks and a 3:4 tablet: bands above and below the
# 320 x 568 box on the one, beside it on the other.
SCREENS = (("phone", 390, 844, 3), ("3:4 tablet", 768, 1024, 2))
BACKING_STORE = "(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()"


def check_no_band(page, name, width, height, screenshot_dir):
    """The canvas fills the viewport and the title menu's backdrop fills
    what the 320 x 568 box leaves of it: no black band."""
    rect = page.evaluate(CANVAS_RECT)
    if abs(rect["width"] - width) > 1 or abs(rect["height"] - height) > 1 or rect["x"] or rect["y"]:
        raise SmokeFailure(
            f"on the {name} the canvas is {rect['width']:.0f}x{rect['height']:.0f} CSS px at "
            f"({rect['x']:.0f}, {rect['y']:.0f}), not the {width}x{height} viewport"
        )
    content = check_layout(rect)
    pic = png.decode(page.screenshot(clip={"x": 0, "y": 0, "width": width, "height": height,
                                           "scale": 120 / (width * rect["dpr"])}))
    fx0, fy0 = content.x / width, content.y / height
    bands = [(0, 0, 1, fy0), (0, 1 - fy0, 1, 1)] if fy0 > 0.01 else [(0, 0, fx0, 1), (1 - fx0, 0, 1, 1)]
    for band in bands:
        # Nearly black, not merely dark: the title's night sky is dark blue.
        lit = pic.lit_fraction(band, threshold=6)
        if lit < 0.97:
            raise SmokeFailure(f"on the {name} a band beside the game is black ({lit:.0%} of it drawn)")
    if screenshot_dir:
        os.makedirs(screenshot_dir, exist_ok=True)
        page.screenshot(path=os.path.join(screenshot_dir, f"whole-screen-{width}x{height}.png"))


def check_whole_screen(browser, url, timeout, screenshot_dir):
    """The title menu fills the phone's and the tablet's whole screen (the
    canvas resized with the viewport, as on a rotation), and a change of the
    pixel ratio alone re-sizes the canvas's backing store."""
    page = browser.new_page()
    page.session.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    for i, (name, width, height, dpr) in enumerate(SCREENS):
        page.set_viewport(width, height, dpr, True)
        if i == 0:
            page.navigate(url, wait_load=False, timeout=timeout)
            wait_first_frame(page, timeout)
        want = [round(width * dpr), round(height * dpr)]
        page.wait_for(f"JSON.stringify({BACKING_STORE}) === '{json.dumps(want, separators=(',', ':'))}'",
                      timeout=10, what=f"the canvas at {want[0]}x{want[1]} pixels on the {name}", stop_on_error=True)
        settle(page, 1.0)
        check_no_band(page, name, width, height, screenshot_dir)
    name, width, height, dpr = SCREENS[-1]
    for ratio in (1, 3):  # the window dragged to another monitor, or a zoom
        page.set_viewport(width, height, ratio, True)
        want = [round(width * ratio), round(height * ratio)]
        try:
            page.wait_for(f"JSON.stringify({BACKING_STORE}) === '{json.dumps(want, separators=(',', ':'))}'",
                          timeout=5, what="the backing store", stop_on_error=True)
        except DriverError as e:
            if "timed out" not in str(e):
                raise
            got = page.evaluate(BACKING_STORE)
            raise SmokeFailure(f"the pixel ratio went to {ratio} but the canvas stayed {got[0]}x{got[1]} pixels, "
                               f"not {want[0]}x{want[1]}") from None
    settle(page, 0.5)
    check_no_band(page, name, width, height, None)
    check_console(page, "on the whole screen")
    return ", ".join(f"{n} {w}x{h}" for n, w, h, _ in SCREENS)


# -- a phone in a player's hand, and the game offline -------------------------


def audio(page):
    """The sound output so far (AUDIO_PROBE): buffers heard and loud ones."""
    got = page.evaluate("window.__vzAudio ? JSON.stringify(window.__vzAudio) : null")
    return json.loads(got) if got else {"calls": 0, "loud": 0, "lastLoud": 0}


def wait_console(page, since, text, timeout, what):
    deadline = time.monotonic() + timeout
    while not any(text in c.text for c in page.console[since:]):
        if time.monotonic() >= deadline:
            raise SmokeFailure(f"{what}: no {text!r} in the console within {timeout:.0f} s")
        page.session.pump(0.05)


def check_installable(page):
    """The page can go on a home screen and open there as an app: its web app
    manifest reads without errors and Chromium finds nothing against
    installing it (the icons among what it checks)."""
    got = page.session.call("Page.getAppManifest")
    if not got.get("url"):
        raise SmokeFailure("the page links no web app manifest")
    if got.get("errors"):
        raise SmokeFailure(f"the web app manifest has errors: {got['errors']}")
    errors = page.session.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    if errors:
        raise SmokeFailure("the game cannot be installed: " + ", ".join(e.get("errorId", "?") for e in errors))
    m = got.get("manifest") or {}
    return f"{m.get('display', '?')[1:].lower()}, {len(m.get('icons', []))} icons"


def check_hidden_tab(browser, page):
    """The menu's music plays; the tab hidden (its window minimised, as a phone
    going to its home screen does), the game says it is suspended and its
    sound output falls silent; shown again, it resumes and the music is back."""
    page.wait_for("window.__vzAudio && __vzAudio.lastLoud > performance.now() - 500", timeout=10,
                  what="the menu's music on the sound output", stop_on_error=True)
    mark = len(page.console)
    browser.set_window_state(page, "minimized")
    try:
        page.wait_for("document.hidden", timeout=5, what="the tab to be hidden")
        settle(page, 0.3)  # the buffer under way when it paused
        before = audio(page)
        settle(page, 1.0)
        after = audio(page)
        if after["loud"] > before["loud"]:
            raise SmokeFailure(
                f"the sound plays on in a hidden tab ({after['loud'] - before['loud']} of "
                f"{after['calls'] - before['calls']} buffers in a second were not silent)"
            )
        wait_console(page, mark, "vorrik: suspended", 1, "the tab hidden")
    finally:
        browser.set_window_state(page, "normal")
    mark = len(page.console)
    page.wait_for("!document.hidden", timeout=5, what="the tab to be shown again")
    wait_console(page, mark, "vorrik: resumed", 2, "the tab shown again")
    shown = time.monotonic()
    page.wait_for(f"window.__vzAudio.loud > {after['loud']}", timeout=5,
                  what="the music to come back with the tab", stop_on_error=True)
    check_console(page, "after the tab was hidden and shown")
    return f"silent over {after['calls'] - before['calls']} buffers, back {time.monotonic() - shown:.1f} s after"


BOUNDS = "Module.ccall('vz_bounds', 'string', ['string'], [{}])"


def node_middle(page, name, timeout=5.0):
    """The middle of the shown display object of that name, in content units."""
    expr = BOUNDS.format(json.dumps(name))
    text = page.wait_for(f"(() => {{ const b = {expr}; return b === 'null' ? null : b; }})()", timeout=timeout,
                         what=f"the {name} on screen", stop_on_error=True)
    b = json.loads(text)
    return b["x"] + b["w"] / 2, b["y"] + b["h"] / 2


def wait_scene(page, scene, timeout, what):
    page.wait_for(f"(() => {{ try {{ return JSON.parse({STATE}).scene === {json.dumps(scene)}; }}"
                  " catch (e) { return false; } })()", timeout=timeout, what=what, stop_on_error=True)


def wait_controlled(page, timeout):
    """The page's files come from the service worker."""
    page.wait_for("!!(navigator.serviceWorker && navigator.serviceWorker.controller)", timeout=timeout,
                  what="the service worker to take the page", stop_on_error=True)


def watch_responses(page):
    """The page's responses from now on, as (url, from the service worker)."""
    page.set_offline(False)  # the network domain on, the link as it is
    seen = []

    def listen(ev):
        if ev["method"] == "Network.responseReceived":
            r = ev["params"]["response"]
            seen.append((r["url"], bool(r.get("fromServiceWorker"))))

    page.session.listeners.append(listen)
    return seen


ACTIVE_WORKER = ("navigator.serviceWorker ? navigator.serviceWorker.getRegistration()"
                 ".then(r => !!(r && r.active && r.active.state === 'activated')) : false")


def wait_worker(page, timeout=15.0):
    """The service worker is active. The page registers it once everything
    has landed, and it copies the files from the browser's cache: a second or two."""
    deadline = time.monotonic() + timeout
    while not page.evaluate(ACTIVE_WORKER, await_promise=True):
        if time.monotonic() >= deadline:
            said = [c.text for c in page.console if "offline copy" in c.text]
            raise SmokeFailure("no active service worker keeps the game offline" + (f" ({said[-1]})" if said else ""))
        settle(page, 0.1)


def check_touch_battle(page, server_url, screenshot_dir, timeout):
    """As a phone's player from the title menu, with fingers alone: Play, level
    1 on the map, the equip screen's go; the word "hand" placed by touching
    its tiles, n and d with two fingers down at once; Submit touched. The
    enemy loses health and the taps are heard. The service worker, in charge
    since the earlier visits, serves the whole page: nothing is downloaded."""
    wait_worker(page)
    responses = watch_responses(page)
    page.navigate(server_url)
    wait_first_frame(page, timeout)
    content = check_layout(page.evaluate(CANVAS_RECT))
    wait_all_loaded(page, timeout)
    wait_controlled(page, timeout)
    downloaded = sorted({url for url, from_worker in responses if not from_worker and url.startswith(server_url[:-11])})
    if downloaded:
        raise SmokeFailure(f"a second visit downloaded {len(downloaded)} files again: " + ", ".join(downloaded))
    wait_scene(page, "menu", timeout, "the title menu")
    settle(page, MENU_SETTLE_S)
    for name, scene in (("play", "levelSelect"), ("level1", "equip"), ("go", "game")):
        tap(page, content, node_middle(page, name), settle_s=0.2)
        wait_scene(page, scene, 10, f"the {scene} screen after a touch on {name}")
        settle(page, 1.0)
    page.wait_for(f"(() => {{ const s = JSON.parse({STATE}); return s.enemy && s.mode === 'userTurn'; }})()",
                  timeout=10, what="the player's turn", stop_on_error=True)
    for _ in range(10):  # a lesson, if one shows, goes on a tap
        if game_state(page)["cover"] != "lesson":
            break
        tap(page, content, (160, 120), settle_s=0.7)
    # The board takes touches once nothing covers it (the enemy walking in...).
    page.wait_for(f"JSON.parse({STATE}).cover === null", timeout=10, what="the board to be free",
                  stop_on_error=True)
    start = game_state(page)
    slots, left = [], list(enumerate(start["rack"], 1))
    for letter in "hand":
        code = ord(letter) - ord("a") + 1
        slot = next((n for n, c in left if c == code), None)
        if slot is None:
            raise SmokeFailure(f"level 1 from the map deals no {letter!r} for 'hand': {start['rack']}")
        left = [(n, c) for n, c in left if n != slot]
        slots.append(slot)
    heard = audio(page)["loud"]
    for slot in slots[:2]:
        tap(page, content, node_middle(page, f"rackSlot{slot}"), settle_s=0.4)
    # A second finger comes down before the first is up.
    first, second = (content.point(*node_middle(page, f"rackSlot{slot}")) for slot in slots[2:])
    page.touch("touchStart", [(1, *first)])
    settle(page, 0.1)
    page.touch("touchStart", [(1, *first), (2, *second)])
    settle(page, 0.1)
    page.touch("touchMove", [(2, *second)])
    settle(page, 0.1)
    page.touch("touchEnd", [])
    settle(page, 0.6)
    placed = game_state(page)
    if placed["input"] != "hand":
        raise SmokeFailure(
            f"touching the tiles of h, a, then n and d with two fingers put {placed['input']!r} in the input row"
        )
    if audio(page)["loud"] <= heard:
        raise SmokeFailure("four tiles touched and not a sound on the output")
    save_screenshot(page, content, screenshot_dir, "battle-touched.png")
    tap(page, content, node_middle(page, "submit"), settle_s=0.2)
    page.wait_for(f"JSON.parse({STATE}).enemy.health < {start['enemy']['health']}", timeout=timeout,
                  what="the enemy to lose health to the word submitted by touch", stop_on_error=True)
    after = game_state(page)
    check_console(page, "after a word submitted by touch")
    return f"{start['enemy']['kind']} {start['enemy']['health']} -> {after['enemy']['health']}"


def check_offline(page, timeout):
    """With the network cut after the visits, the game starts again from the
    service worker's copy: first frame, everything loaded, the title menu."""
    page.set_offline(True)
    try:
        page.reload()
        wait_first_frame(page, timeout)
        wait_all_loaded(page, timeout)
        wait_scene(page, "menu", timeout, "the title menu offline")
        settle(page, 1.0)
        check_console(page, "offline")
    finally:
        page.set_offline(False)
    return "title menu"


CACHES = "caches.keys().then(k => JSON.stringify(k.filter(n => n.startsWith('vorrik-'))))"
NEW_BUILD_MARK = "<!-- the next build -->"


def check_update(browser, build_dir, server_script, timeout):
    """A new build on the server while a page of the old one is open: the old
    page stays whole on the old build; the new worker fills its cache,
    downloading only the files that changed, takes over once the page has
    everything, drops the old cache, and the next visit opens the new build."""
    tmp = tempfile.mkdtemp(prefix="vz-update-")
    server = None
    try:
        copy = os.path.join(tmp, "web")
        shutil.copytree(build_dir, copy)
        server = Server(server_script, copy)
        page = open_game(browser, server.url, timeout)
        wait_first_frame(page, timeout)
        wait_all_loaded(page, timeout)
        wait_worker(page)
        old = json.loads(page.evaluate(CACHES, await_promise=True))

        # The next build changes the page alone.
        html = os.path.join(copy, "vorrik.html")
        with open(html, encoding="utf-8") as f:
            text = f.read()
        with open(html, "w", encoding="utf-8") as f:
            f.write(text.replace("</body>", NEW_BUILD_MARK + "\n</body>"))
        # Their compressed copies would serve the old contents.
        for packed in ("vorrik.html.gz", "vorrik.html.br", "sw.js.gz", "sw.js.br"):
            if os.path.exists(os.path.join(copy, packed)):
                os.remove(os.path.join(copy, packed))
        subprocess.run([sys.executable, os.path.join(REPO, "tools", "web", "offline.py"), copy,
                        "--icons", os.path.join(copy, "icons"), "--manifest", os.path.join(copy, "vorrik.webmanifest"),
                        "--worker", os.path.join(REPO, "tools", "web", "sw.js")], check=True, stdout=subprocess.DEVNULL)
        asked_before = len(server.requests())

        page.reload()
        wait_first_frame(page, timeout)
        if page.evaluate(f"document.documentElement.outerHTML.includes({json.dumps(NEW_BUILD_MARK)})"):
            raise SmokeFailure("a page of the old build opened the new one's page while the old worker was in charge")
        wait_all_loaded(page, timeout)
        # Headless Chromium (156) holds a page's update check until another
        # tab opens; on a phone it runs at once.
        browser.new_page()
        deadline = time.monotonic() + 15
        while True:
            now = json.loads(page.evaluate(CACHES, await_promise=True))
            if len(now) == 1 and now != old:
                break
            if time.monotonic() >= deadline:
                raise SmokeFailure(f"the new build did not take over once the page had everything (caches {now}, "
                                   f"before {old})")
            settle(page, 0.1)
        fetched = sorted(set(server.requests()[asked_before:]) - {"/vorrik.html", "/sw.js"})
        if fetched:
            raise SmokeFailure("the new build's worker downloaded unchanged files again: " + ", ".join(fetched))

        page.reload()
        wait_first_frame(page, timeout)
        if not page.evaluate(f"document.documentElement.outerHTML.includes({json.dumps(NEW_BUILD_MARK)})"):
            raise SmokeFailure("the visit after the update still opened the old build")
        wait_all_loaded(page, timeout)
        wait_scene(page, "menu", timeout, "the title menu of the new build")
        check_console(page, "after the update")
        return f"{old[0][7:]} -> {now[0][7:]}, only the changed page fetched"
    finally:
        if server:
            server.stop()
        shutil.rmtree(tmp, ignore_errors=True)


def check_sound_warnings(page):
    """Every sound opened: the console has no warning about one."""
    words = ("sound", "audio", "mix", "missing")
    # The game's own warnings (its log goes to console.warn), not the browser's.
    warned = [
        c for c in page.console
        if c.source == "console" and c.level in ("warning", "warn") and any(w in c.text.lower() for w in words)
    ]
    if warned:
        more = f" (+{len(warned) - 1} more)" if len(warned) > 1 else ""
        raise SmokeFailure(f"a sound warning in the console: {warned[0].text}{more}")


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
        wait_worker(page)
        check_console(page, "on the title menu")
        save_screenshot(page, content, args.screenshot_dir, "menu.png")
        installable = check_installable(page)

        check_credits(page, content, args.screenshot_dir)
        check_console(page, "with the credits")
        hidden = check_hidden_tab(browser, page)

        kept = check_music_kept(page, content, args.screenshot_dir, args.timeout)
        check_console(page, "after the reload")
        blow, struck = check_word_submitted(page, content, server.url, args.timeout)
        save_screenshot(page, content, args.screenshot_dir, "battle.png")
        resumed = check_resumed(page, content, server.url, struck, args.timeout)
        save_screenshot(page, content, args.screenshot_dir, "battle-resumed.png")
        touched = check_touch_battle(page, server.url, args.screenshot_dir, args.timeout)
        offline = check_offline(page, args.timeout)
        check_sound_warnings(page)
        updated = check_update(browser, args.build_dir, args.server, args.timeout)
        # Last: it opens a tab of its own, and touches reach only the tab in front.
        screens = check_whole_screen(browser, server.url, args.timeout, args.screenshot_dir)
        if args.verbose:
            for entry in page.console:
                print(f"  {entry}")
    took = time.monotonic() - started
    print(
        f"web smoke: OK in {took:.1f} s (first frame {first_ms:.0f} ms by {source}, credits opened and closed, "
        f"music off kept over a reload on {kept}, a typed word struck {blow}, ?resume reopened {resumed}; "
        f"installable ({installable}); hidden tab {hidden}; by touch through map and equip, a word struck {touched}; "
        f"a second visit all from the service worker, offline it opened the {offline}; no sound warnings; a new build took over whole: {updated}; "
        f"no black band on the {screens}, the backing store following the pixel ratio)"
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
