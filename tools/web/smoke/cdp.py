"""A small driver for headless Chromium over the DevTools protocol.

Chromium starts with a fresh profile in a temporary folder and is always
killed at the end (use it as a context manager). Page wraps one tab: navigate,
evaluate, wait for a condition, read the console, emulate a phone, tap,
click, throttle the network, take screenshots.
"""

import base64
import itertools
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.request

from rfc6455 import ConnectionClosed, WebSocket

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))

# The phone the game is tested on: CSS pixels and pixel ratio.
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
# 9 Mbit/s down, 150 ms of latency.
SLOW_LINK = {"latency": 150, "downloadThroughput": 1125000, "uploadThroughput": 1125000}


class DriverError(Exception):
    pass


class CDPError(DriverError):
    def __init__(self, method, error):
        super().__init__(f"{method}: {error.get('message', error)}")
        self.error = error


def find_chromium(install=True):
    """The browser binary: $CHROMIUM, else chromium on PATH (installed with apt when root)."""
    override = os.environ.get("CHROMIUM")
    if override:
        path = shutil.which(override)
        if not path:
            raise DriverError(f"CHROMIUM={override} is not an executable")
        return path
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    if install and os.geteuid() == 0:
        subprocess.run([os.path.join(REPO, "tools", "deps.sh"), "chromium"], check=True, stdout=subprocess.DEVNULL)
        path = shutil.which("chromium")
        if path:
            return path
    raise DriverError("chromium not found: apt-get install chromium, or set CHROMIUM=/path/to/chromium")


def browser_flags(user_data_dir):
    flags = [
        "--headless",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        # WebGL on the CPU: the page is our own, and the silent fallback is going away.
        "--enable-unsafe-swiftshader",
        "--remote-debugging-port=0",
        f"--user-data-dir={user_data_dir}",
    ]
    # Chromium's sandbox refuses to run as root; everyone else keeps it.
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


class Chromium:
    def __init__(self, binary=None, extra_flags=(), start_timeout=30.0):
        self.binary = binary or find_chromium()
        self.extra_flags = list(extra_flags)
        self.start_timeout = start_timeout
        self.proc = None
        self.port = None
        self.browser_ws = None
        self._tmp = None
        self._pages = []

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        self._tmp = tempfile.mkdtemp(prefix="vz-chromium-")
        profile = os.path.join(self._tmp, "profile")
        os.makedirs(profile)
        self._stderr_path = os.path.join(self._tmp, "stderr.log")
        stderr = open(self._stderr_path, "wb")
        args = [self.binary] + browser_flags(profile) + self.extra_flags + ["about:blank"]
        try:
            # Its own process group, so its helpers go when it goes.
            self.proc = subprocess.Popen(
                args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=stderr, start_new_session=True
            )
        finally:
            stderr.close()
        active = os.path.join(profile, "DevToolsActivePort")
        deadline = time.monotonic() + self.start_timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise DriverError(f"chromium exited with {self.proc.returncode}: {self.stderr_tail()}")
            endpoint = self._read_endpoint(active)
            if endpoint:
                self.port, path = endpoint
                self.browser_ws = f"ws://127.0.0.1:{self.port}{path}"
                return
            time.sleep(0.05)
        self.stop()
        raise DriverError(f"chromium did not open its DevTools port within {self.start_timeout:.0f} s")

    def _read_endpoint(self, active_file):
        # The port file is written once the socket listens; stderr says the same.
        try:
            with open(active_file) as f:
                lines = f.read().split()
            if len(lines) >= 2:
                return int(lines[0]), lines[1]
        except (OSError, ValueError):
            pass
        m = re.search(r"DevTools listening on ws://[^:/]+:(\d+)(/\S+)", self.stderr_tail(100000))
        if m:
            return int(m.group(1)), m.group(2)
        return None

    def stderr_tail(self, limit=2000):
        try:
            with open(self._stderr_path, "rb") as f:
                data = f.read()
        except OSError:
            return ""
        return data[-limit:].decode("utf-8", "replace").strip()

    def version(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/version", timeout=5) as r:
            return json.load(r)

    def new_page(self):
        """A fresh tab, connected."""
        browser = Session(WebSocket.connect(self.browser_ws))
        try:
            target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        finally:
            browser.close()
        page = Page(Session(WebSocket.connect(f"ws://127.0.0.1:{self.port}/devtools/page/{target}")))
        page.target_id = target
        self._pages.append(page)
        return page

    def set_window_state(self, page, state):
        """Minimises ("minimized") or restores ("normal") the page's window: a
        minimised window's tabs are hidden, as when a phone's player leaves."""
        browser = Session(WebSocket.connect(self.browser_ws))
        try:
            window = browser.call("Browser.getWindowForTarget", {"targetId": page.target_id})["windowId"]
            browser.call("Browser.setWindowBounds", {"windowId": window, "bounds": {"windowState": state}})
        finally:
            browser.close()

    def stop(self):
        for page in self._pages:
            page.session.close()
        self._pages = []
        if self.proc and self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait(timeout=5)
            except ProcessLookupError:
                pass
        if self.proc:
            # Helpers (zygote, renderer) may outlive the main process; what
            # remains of the group after SIGKILL is zombies awaiting their reaper.
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        self.proc = None
        if self._tmp:
            shutil.rmtree(self._tmp, ignore_errors=True)
            self._tmp = None


class Session:
    """One DevTools connection: commands with replies, and the events between them."""

    def __init__(self, ws):
        self.ws = ws
        self._ids = itertools.count(1)
        self.events = []
        self.listeners = []

    def call(self, method, params=None, timeout=30.0):
        msg_id = next(self._ids)
        self.ws.send_text(json.dumps({"id": msg_id, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise DriverError(f"{method}: no reply within {timeout:.0f} s")
            msg = self._read(left)
            if msg is None:
                continue
            if msg.get("id") == msg_id:
                if "error" in msg:
                    raise CDPError(method, msg["error"])
                return msg.get("result", {})

    def _read(self, timeout):
        try:
            text = self.ws.recv(timeout=max(timeout, 0.001))
        except socket.timeout:
            return None
        except ConnectionClosed as e:
            raise DriverError(f"the browser closed the DevTools connection: {e}") from e
        msg = json.loads(text)
        if "method" in msg and "id" not in msg:
            self.events.append(msg)
            for listener in self.listeners:
                listener(msg)
        return msg

    def pump(self, seconds):
        """Reads events for the given time."""
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            self._read(left)

    def wait_event(self, method, timeout=30.0, since=0):
        """The first event of that method at or after index `since` of self.events."""
        deadline = time.monotonic() + timeout
        while True:
            for ev in self.events[since:]:
                if ev["method"] == method:
                    return ev
            since = len(self.events)
            left = deadline - time.monotonic()
            if left <= 0:
                raise DriverError(f"no {method} within {timeout:.0f} s")
            self._read(left)

    def close(self):
        self.ws.close()


def _remote_text(arg):
    if "value" in arg:
        v = arg["value"]
        return v if isinstance(v, str) else json.dumps(v)
    return arg.get("description") or arg.get("unserializableValue") or arg.get("type", "?")


class ConsoleEntry:
    __slots__ = ("source", "level", "text")

    def __init__(self, source, level, text):
        self.source, self.level, self.text = source, level, text

    def is_error(self):
        return self.level in ("error", "assert", "exception")

    def __str__(self):
        return f"[{self.source} {self.level}] {self.text}"


class Page:
    def __init__(self, session):
        self.session = session
        self.console = []
        session.listeners.append(self._on_event)
        for domain in ("Page", "Runtime", "Log"):
            session.call(f"{domain}.enable")
        self.network_on = False
        self.target_id = None

    # -- console and errors --------------------------------------------------

    def _on_event(self, ev):
        method, p = ev["method"], ev.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(_remote_text(a) for a in p.get("args", []))
            self.console.append(ConsoleEntry("console", p.get("type", "log"), text))
        elif method == "Runtime.exceptionThrown":
            d = p.get("exceptionDetails", {})
            text = d.get("exception", {}).get("description") or d.get("text", "exception")
            text = text.split("\n", 1)[0]  # the message, not the stack
            where = d.get("url", "")
            if where:
                text += f" ({where}:{d.get('lineNumber', 0) + 1})"
            self.console.append(ConsoleEntry("exception", "exception", text))
        elif method == "Log.entryAdded":
            e = p.get("entry", {})
            text = e.get("text", "")
            if e.get("url"):
                text += f" ({e['url']})"
            self.console.append(ConsoleEntry(e.get("source", "log"), e.get("level", "info"), text))

    def errors(self):
        return [c for c in self.console if c.is_error()]

    # -- navigation and scripts ----------------------------------------------

    def navigate(self, url, wait_load=True, timeout=60.0):
        since = len(self.session.events)
        result = self.session.call("Page.navigate", {"url": url}, timeout=timeout)
        if result.get("errorText"):
            raise DriverError(f"navigation to {url} failed: {result['errorText']}")
        if wait_load:
            self.session.wait_event("Page.loadEventFired", timeout=timeout, since=since)

    def reload(self, ignore_cache=False, wait_load=True, timeout=60.0):
        since = len(self.session.events)
        self.session.call("Page.reload", {"ignoreCache": ignore_cache})
        if wait_load:
            self.session.wait_event("Page.loadEventFired", timeout=timeout, since=since)

    def add_init_script(self, source):
        """Runs before any of the page's own scripts, on every later load."""
        self.session.call("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def evaluate(self, expression, await_promise=False, timeout=30.0):
        result = self.session.call(
            "Runtime.evaluate",
            {"expression": expression, "returnByValue": True, "awaitPromise": await_promise},
            timeout=timeout,
        )
        if "exceptionDetails" in result:
            d = result["exceptionDetails"]
            raise DriverError(
                f"evaluating {expression[:60]!r}: {d.get('exception', {}).get('description') or d.get('text')}"
            )
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30.0, interval=0.05, what=None, stop_on_error=False):
        """Polls a JS expression until it is truthy; returns its value. With
        stop_on_error, a console error or uncaught exception ends the wait."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if stop_on_error and self.errors():
                raise DriverError(f"console error while waiting for {what or expression}: {self.errors()[0]}")
            left = deadline - time.monotonic()
            if left <= 0:
                raise DriverError(f"timed out after {timeout:.0f} s waiting for {what or expression}")
            self.session.pump(min(interval, left))

    # -- emulation -----------------------------------------------------------

    def set_viewport(self, width, height, scale, mobile):
        self.session.call(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile},
        )

    def emulate_phone(self):
        self.set_viewport(PHONE["width"], PHONE["height"], PHONE["deviceScaleFactor"], PHONE["mobile"])
        self.session.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    # -- input ---------------------------------------------------------------

    def tap(self, x, y, hold=0.05):
        """A one-finger tap at CSS pixel (x, y)."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.session.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.session.pump(hold)
        self.session.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def touch(self, kind, points):
        """One touch event: kind "touchStart", "touchMove" or "touchEnd" with
        every finger still down as (id, x, y); fingers missing since the last
        event are lifted, new ones put down."""
        touch_points = [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for i, x, y in points]
        self.session.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": touch_points})

    def click(self, x, y, hold=0.05):
        """A left mouse click at CSS pixel (x, y)."""
        self.session.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        common = {"x": x, "y": y, "button": "left", "clickCount": 1}
        self.session.call("Input.dispatchMouseEvent", dict(common, type="mousePressed", buttons=1))
        self.session.pump(hold)
        self.session.call("Input.dispatchMouseEvent", dict(common, type="mouseReleased", buttons=0))

    def type_text(self, text):
        """Types text as key presses, one character at a time."""
        for ch in text:
            # SDL reads the key code, not the text: letters carry theirs as a keyboard sends them.
            down = {"type": "keyDown", "text": ch, "key": ch}
            if ch.isascii() and ch.isalpha():
                down.update(code="Key" + ch.upper(), windowsVirtualKeyCode=ord(ch.upper()))
            self.session.call("Input.dispatchKeyEvent", down)
            up = {k: v for k, v in down.items() if k != "text"}
            self.session.call("Input.dispatchKeyEvent", dict(up, type="keyUp"))

    def press_key(self, key, code=None, key_code=None):
        """A named key (e.g. "Enter", "Backspace") down and up."""
        params = {"key": key, "code": code or key}
        if key_code is not None:
            params["windowsVirtualKeyCode"] = key_code
        if key == "Enter":
            params["text"] = "\r"
        self.session.call("Input.dispatchKeyEvent", dict(params, type="keyDown"))
        params.pop("text", None)
        self.session.call("Input.dispatchKeyEvent", dict(params, type="keyUp"))

    # -- network -------------------------------------------------------------

    def _network(self):
        if not self.network_on:
            self.session.call("Network.enable")
            self.network_on = True

    def throttle(self, latency_ms, down_bytes_per_s, up_bytes_per_s=None):
        self._network()
        self.session.call(
            "Network.emulateNetworkConditions",
            {
                "offline": False,
                "latency": latency_ms,
                "downloadThroughput": down_bytes_per_s,
                "uploadThroughput": up_bytes_per_s if up_bytes_per_s is not None else down_bytes_per_s,
            },
        )

    def set_offline(self, offline):
        """Cuts the page off the network (True) or gives it back (False)."""
        self._network()
        self.session.call(
            "Network.emulateNetworkConditions",
            {"offline": offline, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1},
        )

    def unthrottle(self):
        self._network()
        self.session.call(
            "Network.emulateNetworkConditions",
            {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1},
        )

    def clear_cache(self, disable=True):
        """Empties the HTTP cache and, with disable, keeps it off for later loads."""
        self._network()
        self.session.call("Network.clearBrowserCache")
        self.session.call("Network.setCacheDisabled", {"cacheDisabled": disable})

    def clear_site_data(self, origin):
        """Drops everything the origin stored: IndexedDB, cache storage, cookies."""
        self.session.call("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})

    # -- pictures ------------------------------------------------------------

    def screenshot(self, path=None, clip=None):
        """PNG bytes of the viewport (or of clip, in CSS pixels: x, y, width, height, scale)."""
        params = {"format": "png"}
        if clip:
            params["clip"] = dict({"scale": 1}, **clip)
        data = base64.b64decode(self.session.call("Page.captureScreenshot", params, timeout=60)["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data
