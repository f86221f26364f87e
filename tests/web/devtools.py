"""A small client of the Chrome DevTools protocol over Debian's python3-websocket: starts
a headless chromium, opens pages, evaluates JavaScript, dispatches input, takes
screenshots, and keeps every console message and uncaught exception it reports."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


def find_chromium():
    for name in (os.environ.get("STUNTCAR_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no chromium on PATH (Debian package chromium; STUNTCAR_CHROMIUM names another)")


class Browser:
    """A headless chromium with its own empty profile, drawing WebGL 2 on SwiftShader."""

    def __init__(self, width=1280, height=720, profile=None, extra_flags=(), sound_without_gesture=True):
        self.width, self.height = width, height
        self._own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="stuntcar-chromium-")
        flags = [
            find_chromium(), "--headless=new", f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
            f"--window-size={width},{height}", "--force-device-scale-factor=1",
            # WebGL 2 in software, the same on every machine.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            # No connections of the browser's own (this machine reaches only its own pages).
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-extensions",
            "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
            "--disable-backgrounding-occluded-windows", *extra_flags, "about:blank",
        ]
        if sound_without_gesture:
            # Sound may start without a tap; the test plays no sound to anyone.
            flags.insert(1, "--autoplay-policy=no-user-gesture-required")
        # Chromium refuses to start as root with its sandbox on; only then is it switched off.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.insert(1, "--no-sandbox")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)  # a browser's before on this profile: not this one's port
        self._process = subprocess.Popen(flags, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self._process.poll() is not None:
                raise RuntimeError(f"chromium stopped at start-up (status {self._process.returncode})")
            if time.monotonic() > deadline:
                raise RuntimeError("chromium did not open its DevTools port in 30 s")
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.readline())

    def page(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=10) as response:
            targets = json.load(response)
        target = next(t for t in targets if t.get("type") == "page")
        return Page(target["webSocketDebuggerUrl"])

    def new_tab(self, url):
        """A second page beside the first, at `url` (the same profile: the same origin's storage)."""
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?about:blank", method="PUT")
        with urllib.request.urlopen(request, timeout=10) as response:
            target = json.load(response)
        page = Page(target["webSocketDebuggerUrl"])
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": 1, "mobile": False})
        page.navigate(url)
        return page

    def open(self, url):
        """The browser's page at `url`, its viewport the window's size at one pixel per CSS pixel."""
        page = self.page()
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": 1, "mobile": False})
        page.navigate(url)
        return page

    def close(self):
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    def __init__(self, url):
        self._socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self._next = 0
        self.console = []      # (level, text), in order
        self.exceptions = []   # texts of uncaught exceptions
        for domain in ("Runtime", "Log", "Page"):
            self.send(f"{domain}.enable")

    def _record(self, event):
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((params.get("type", "log"), text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.exceptions.append(details.get("exception", {}).get("description") or details.get("text", "?"))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.console.append((entry.get("level", "info"), entry.get("text", "")))

    def send(self, method, params=None, timeout=60):
        self._next += 1
        ident = self._next
        self._socket.send(json.dumps({"id": ident, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            self._socket.settimeout(max(0.1, deadline - time.monotonic()))
            message = json.loads(self._socket.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            self._record(message)
            if time.monotonic() > deadline:
                raise TimeoutError(method)

    def pump(self, seconds):
        """Takes the events that arrive within `seconds`."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self._socket.settimeout(max(0.01, deadline - time.monotonic()))
            try:
                self._record(json.loads(self._socket.recv()))
            except websocket.WebSocketTimeoutException:
                break

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout, what=None):
        """Polls `expression` until it is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited {timeout} s for {what or expression}")
            self.pump(0.1)

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})
        # Page.navigate answers once the navigation has begun: wait for the new document, so
        # that what is evaluated next sees the page's own elements, not the last page's.
        arrived = f"document.readyState !== 'loading' && location.href === {json.dumps(url)}"
        deadline = time.monotonic() + 30
        while True:
            try:
                if self.evaluate(arrived):
                    return
            except RuntimeError:
                pass  # the old document went away while it was asked
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited 30 s for the page {url}")
            self.pump(0.05)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: [(x, y, id)] in CSS pixels. A start or
        a move lists every finger down; an end lists the fingers let go (none: all of them)."""
        self.send("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for x, y, i in points]})

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code})

    def close(self):
        self._socket.close()
