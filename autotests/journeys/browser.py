"""A page of the web build served from this machine and opened in headless
Chromium, driven over the DevTools protocol: what the journey through the
page and the web start-up benchmark share. firefox.py drives Firefox ESR
through the same few calls, so that one journey runs in both. Needs Debian's
chromium and nothing beyond Python (wsclient.py); every wait is for a
condition (harness.wait_for).

What both browsers offer a journey:
    evaluate(script)          the script's value (a promise awaited), as JSON
    open(address), reload()
    key(name)                 "1", "Escape", "F1", "Enter", "Tab"…
    click(x, y), tap(x, y)    CSS pixels of the viewport
    viewport(width, height, scale=1, touch=False)
    screenshot(path)
    opened()                  the address of the next tab the page opened
    wait(what, script)        until the script's value is true; returns it
    close()                   also as a with block

The page's names (its element ids, actions, classes…), as the build wrote
them from web/contract.h: contract(folder), and CONTRACT and ANNOUNCER for
the folder the journey was given."""

import base64
import ctypes
import functools
import http.server
import itertools
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import types

import harness
import wsclient


class NotYet(Exception):
    """What a probe meets while the page is between two documents: not a
    failure, only too early to tell."""


def not_yet(error):
    return isinstance(error, NotYet)


# Where the journeys' own servers and the browsers' debugging ports listen.
LOOPBACK = "127.0.0.1"



def contract(folder):
    """The page's names (web/contract.h) as the build wrote them beside the
    page's folder, in contract.json: each group a namespace of its names,
    as contract.h has them (contract(folder).id.startAgain is
    "start-again", .suffix.heading "-heading")."""
    path = os.path.join(os.path.dirname(os.path.abspath(folder)), "contract.json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f, object_hook=lambda names: types.SimpleNamespace(**names))
    except FileNotFoundError:
        raise RuntimeError(f"no {path}: the page's build writes it beside the page's folder") from None


def __getattr__(name):
    """CONTRACT, the names of the page whose folder the journey was given
    (its first argument), and ANNOUNCER, its live region's id: read when
    first asked for, so that what takes only the browsers from here needs
    no page."""
    if name == "CONTRACT":
        value = contract(sys.argv[1] if len(sys.argv) > 1 else "")
    elif name == "ANNOUNCER":
        value = __getattr__("CONTRACT").id.announcer
    else:
        raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
    globals()[name] = value
    return value


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Serves a folder as any static server would, and notes every path asked for."""

    asked = None
    headers_sent = {}

    def log_message(self, *args):
        pass

    def end_headers(self):
        for name, value in self.headers_sent.items():
            self.send_header(name, value)
        super().end_headers()

    def do_GET(self):
        self.asked.append(self.path)
        super().do_GET()

    def do_HEAD(self):
        self.asked.append(self.path)
        super().do_HEAD()


class Server:
    """The folder on a port of the loopback address, as static files; each
    server a new origin, so that nothing one visit leaves (a worker, its
    cache) reaches another."""

    def __init__(self, folder, headers=None):
        """headers: what the server says with every file besides its own
        (a host's Content-Security-Policy)."""
        handler = type("Handler", (Quiet,), {"asked": [], "headers_sent": dict(headers or {})})
        self.asked = handler.asked
        self.httpd = http.server.ThreadingHTTPServer((LOOPBACK, 0),
                                                     functools.partial(handler, directory=folder))
        self.origin = f"http://{LOOPBACK}:{self.httpd.server_address[1]}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.running = True

    def close(self):
        """Stops serving (the port closed: a reload finds no server); again is harmless."""
        if self.running:
            self.running = False
            self.httpd.shutdown()
            self.httpd.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def _parent_death():
    """On Linux, a call for a child to make before it runs the browser: it
    is killed when the journey is, however the journey ends."""
    try:
        prctl = ctypes.CDLL(None, use_errno=True).prctl
    except (OSError, AttributeError):
        return None
    return lambda: prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


_die_with_parent = _parent_death()


class Launched:
    """A browser started in a process group of its own with a profile of its
    own, both gone after close() whatever state the browser is in (also when
    it never answered)."""

    def _start(self, arguments, prefix):
        self.process = None
        self.socket = None
        self.profile = tempfile.mkdtemp(prefix=prefix)
        try:
            self.process = subprocess.Popen(arguments(self.profile), stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                            start_new_session=True, preexec_fn=_die_with_parent)
        except BaseException:
            # No browser on PATH, or one that would not run: no profile left either.
            shutil.rmtree(self.profile, ignore_errors=True)
            raise

    def _launch(self, arguments, prefix, width, height, scale, touch):
        """Starts the browser, connects to it and gives it the view asked
        for; whatever fails on the way leaves nothing running."""
        self._start(arguments, prefix)
        try:
            self._connect()
            self.viewport(width, height, scale, touch)
        except BaseException:
            self.close()
            raise

    def _ended(self):
        return self.process is not None and self.process.poll() is not None

    def close(self):
        try:
            if self.socket is not None:
                self.socket.close()
        except OSError:
            pass
        finally:
            self.socket = None
            if self.process is not None:
                # The browser's helpers (renderers, content processes) are in its group.
                try:
                    os.killpg(self.process.pid, signal.SIGKILL)
                except (ProcessLookupError, PermissionError):
                    pass
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _messages(self):
        """Whatever the browser has sent already, without waiting for more."""
        while self.socket.buffer or select.select([self.socket.sock], [], [], 0)[0]:
            yield json.loads(self.socket.recv(timeout=harness.LIMIT))

    def wait(self, what, script, limit=harness.LIMIT):
        """Waits until a script's value on the page is true; returns it. A
        page between two documents is not yet there."""
        def probe():
            self.pump()
            return self.evaluate(script)
        return harness.wait_for(what, probe, limit, not_yet=not_yet)

    def wait_log(self, what, probe, limit=harness.LIMIT):
        """Waits for a line of the page's console that probe accepts."""
        def seen():
            self.pump()
            return next((entry for entry in self.log if probe(entry[1])), None)
        return harness.wait_for(what, seen, limit)


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no Chromium on PATH (Debian: chromium)")


# What Chromium says of a script run while its page is being replaced.
BETWEEN_DOCUMENTS = ("Cannot find context", "Execution context was destroyed", "Inspected target navigated",
                     "context with specified id")


class Browser(Launched):
    """Headless Chromium with one page, its events kept in order."""

    name = "Chromium"

    def __init__(self, width=1280, height=900, scale=1, touch=False, flags=()):
        def arguments(profile):
            command = [chromium(), "--headless", "--remote-debugging-port=0", f"--user-data-dir={profile}",
                       "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                       "--disable-component-update", "--disable-sync", "--disable-quic",
                       "--disable-features=Translate,MediaRouter,OptimizationHints", "--metrics-recording-only",
                       f"--window-size={width},{height}", *flags, "about:blank"]
            if hasattr(os, "geteuid") and os.geteuid() == 0:
                command.insert(1, "--no-sandbox")  # Chromium will not start as root otherwise
            return command
        self._launch(arguments, "mirveta-chromium.", width, height, scale, touch)

    def _connect(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")

        def port():
            if self._ended():
                raise RuntimeError(f"Chromium ended at start with status {self.process.returncode}")
            if not os.path.exists(port_file):
                return None
            with open(port_file) as f:
                lines = f.read().split("\n")
            return lines if len(lines) >= 2 and lines[1] else None
        lines = harness.wait_for("Chromium's DevTools port", port)
        self.socket = wsclient.connect(f"ws://{LOOPBACK}:{lines[0]}{lines[1]}", timeout=harness.LIMIT)
        self.ids = itertools.count(1)
        self.log = []          # the page's console, in order
        self.requests = []     # every address the page asked for
        self.session = None
        self.targets = {}      # every tab and window, by id, as last heard of
        self.reported = set()  # those opened() has told of
        self.call("Target.setDiscoverTargets", discover=True)
        self.target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=self.target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Network"):
            self.call(f"{domain}.enable")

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
                    text = reply["error"].get("message", "")
                    if any(words in text for words in BETWEEN_DOCUMENTS):
                        raise NotYet(f"{method}: {text}")
                    raise RuntimeError(f"{method}: {text}")
                return reply.get("result", {})
            self._event(reply)

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if message.get("sessionId") not in (None, self.session):
            return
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
        for message in self._messages():
            self._event(message)

    def evaluate(self, script):
        result = self.call("Runtime.evaluate", expression=script, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description", details.get("text"))
            if any(words in str(text) for words in BETWEEN_DOCUMENTS):
                raise NotYet(text)
            raise RuntimeError(f"{script[:200]}: {text}")
        return result["result"].get("value")

    def open(self, address):
        self.call("Page.navigate", url=address)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def go(self, delta):
        """The browser's Back (-1) or Forward (+1), as its buttons do."""
        history = self.call("Page.getNavigationHistory")
        self.call("Page.navigateToHistoryEntry", entryId=history["entries"][history["currentIndex"] + delta]["id"])

    def still(self, on=True):
        """The system's wish for reduced motion, as the page sees it."""
        self.call("Emulation.setEmulatedMedia",
                  features=[{"name": "prefers-reduced-motion", "value": "reduce" if on else ""}])

    def viewport(self, width, height, scale=1, touch=False):
        """The page's size in CSS pixels, its device pixel ratio, and
        whether it is a phone's: touch, and the page's viewport meta honoured."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=touch)
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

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

    def alt_key(self, key):
        """Alt and a key, as a keyboard gives them (the letter as its layout
        writes it: «м» for М)."""
        common = {"key": key, "code": "", "modifiers": 1, "windowsVirtualKeyCode": ord(key.upper()) if len(key) == 1 else 0}
        self.call("Input.dispatchKeyEvent", type="rawKeyDown", **common)
        self.call("Input.dispatchKeyEvent", type="keyUp", **common)

    def click(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="none", buttons=0)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1, clickCount=1)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", buttons=0, clickCount=1)

    def tap(self, x, y):
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def opened(self, limit=harness.LIMIT):
        """The address of the next tab or window the page has opened, once
        it has one; the tab is closed again."""
        def found():
            self.pump()
            fresh = [info for target, info in self.targets.items() if target != self.target and
                     info["type"] == "page" and info.get("url") not in ("", "about:blank") and
                     target not in self.reported]
            return fresh[0] if fresh else None
        info = harness.wait_for("a new tab", found, limit)
        self.reported.add(info["targetId"])
        self.call("Target.closeTarget", targetId=info["targetId"])
        self.call("Page.bringToFront")  # the journey's own tab in front again
        return info["url"]
