"""A page of the web build served from this machine and opened in headless
Chromium, driven over the DevTools protocol: what the journey through the
page and the web start-up benchmark share. Needs Debian's chromium and
python3-websockets; every wait is for a condition (harness.wait_for)."""

import base64
import functools
import http.server
import itertools
import json
import os
import shutil
import subprocess
import tempfile
import threading
import zlib

from websockets.sync.client import connect

import harness


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Serves a folder as any static server would, and notes every path asked for."""

    asked = None

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.asked.append(self.path)
        super().do_GET()


class Server:
    """The folder on a port of the loopback address, as static files."""

    def __init__(self, folder):
        handler = type("Handler", (Quiet,), {"asked": []})
        self.asked = handler.asked
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                     functools.partial(handler, directory=folder))
        self.origin = f"http://127.0.0.1:{self.httpd.server_address[1]}"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no Chromium on PATH (Debian: chromium)")


class Browser:
    """Headless Chromium with one page, its events kept in order."""

    def __init__(self, width=1280, height=900, scale=1, touch=False):
        self.profile = tempfile.mkdtemp(prefix="mirveta-chromium.")
        arguments = [chromium(), "--headless", "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
                     # WebGL without a GPU, as Qt's WebAssembly platform needs it.
                     "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--no-first-run", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-quic", "--disable-features=Translate,MediaRouter",
                     f"--window-size={width},{height}", "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")  # Chromium will not start as root otherwise
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")

        def port():
            if not os.path.exists(port_file):
                return None
            lines = open(port_file).read().split("\n")
            return lines if len(lines) >= 2 and lines[1] else None
        lines = harness.wait_for("Chromium's DevTools port", port)
        self.socket = connect(f"ws://127.0.0.1:{lines[0]}{lines[1]}", max_size=None)
        self.ids = itertools.count(1)
        self.pending = {}
        self.log = []          # the page's console, in order
        self.requests = []     # every address the page asked for
        self.session = None
        self.targets = {}      # every tab and window, by id, as last heard of
        self.reported = set()  # those opened() has told of
        self.call("Target.setDiscoverTargets", discover=True)
        self.target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=self.target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Network", "Accessibility", "DOM"):
            self.call(f"{domain}.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=touch)
        if touch:
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.kill()
            self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    # The protocol.

    def call(self, method, **params):
        number = next(self.ids)
        message = {"id": number, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv(timeout=harness.LIMIT))
            if reply.get("id") == number:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            self._event(reply)

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.log.append((params.get("timestamp", 0), text))
        elif method == "Network.requestWillBeSent":
            self.requests.append(params["request"]["url"])
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.log.append((params.get("timestamp", 0), "exception: " + str(details.get("exception", {}).get(
                "description", details.get("text")))))
        elif method in ("Target.targetCreated", "Target.targetInfoChanged"):
            info = params["targetInfo"]
            self.targets[info["targetId"]] = info

    def pump(self):
        """Reads the events that have come, without waiting."""
        while True:
            try:
                self._event(json.loads(self.socket.recv(timeout=0)))
            except TimeoutError:
                return

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise RuntimeError(f"{expression}: {details.get('exception', {}).get('description', details.get('text'))}")
        return result["result"].get("value")

    def open(self, address):
        self.call("Page.navigate", url=address)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def pixels(self, x, y, width, height):
        """What the page shows in a rectangle of CSS pixels, as rows of
        (r, g, b), read from a screenshot."""
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png", clip={
            "x": x, "y": y, "width": width, "height": height, "scale": 1})["data"])
        return png_rows(data)

    # A person's keys, mouse and fingers.

    KEYS = {"Tab": 9, "Enter": 13, "Escape": 27, " ": 32, "F1": 112, "ArrowDown": 40, "ArrowUp": 38}

    def key(self, key, code=None):
        """A key as the page gets it from a keyboard: its key, code and text."""
        text = key if len(key) == 1 else ("\r" if key == "Enter" else "")
        if code is None:
            code = {" ": "Space"}.get(key, f"Digit{key}" if key.isdigit() else key)
        virtual = self.KEYS.get(key, ord(key.upper()) if len(key) == 1 else 0)
        common = {"key": key, "code": code, "windowsVirtualKeyCode": virtual, "nativeVirtualKeyCode": virtual}
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", text=text, **common)
        self.call("Input.dispatchKeyEvent", type="keyUp", **common)

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left" if kind != "mouseMoved" else
                      "none", buttons=1 if kind == "mousePressed" else 0, clickCount=1)

    def tap(self, x, y):
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def wait(self, what, expression, limit=harness.LIMIT):
        """Waits until a script's value on the page is true; returns it."""
        def probe():
            self.pump()
            return self.evaluate(expression)
        return harness.wait_for(what, probe, limit)

    def wait_log(self, what, probe, limit=harness.LIMIT):
        """Waits for a line of the page's console that probe accepts."""
        def seen():
            self.pump()
            return next((entry for entry in self.log if probe(entry[1])), None)
        return harness.wait_for(what, seen, limit)

    def opened(self, limit=harness.LIMIT):
        """The next tab or window the page has opened, once it has its
        address."""
        def found():
            self.pump()
            fresh = [info for target, info in self.targets.items() if target != self.target and
                     info["type"] == "page" and info.get("url") not in ("", "about:blank") and
                     target not in self.reported]
            return fresh[0] if fresh else None
        info = harness.wait_for("a new tab", found, limit)
        self.reported.add(info["targetId"])
        return info


def png_rows(data):
    """The pixels of an 8-bit RGB or RGBA PNG (what Chromium's screenshots
    are), as rows of (r, g, b)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, chunks, header = 8, [], None
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour, interlace = header[8], header[9], header[12]
    assert depth == 8 and colour in (2, 6) and not interlace, "not an 8-bit RGB or RGBA PNG"
    size = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - size] if i >= size else 0
            up = previous[i]
            corner = previous[i - size] if i >= size else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * size:x * size + 3]) for x in range(width)])
        previous = line
    return rows
