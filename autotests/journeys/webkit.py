"""WebKitGTK's MiniBrowser driven by Debian's WebKitWebDriver (package
webkit2gtk-driver on Debian 12, webkitgtk-webdriver later) over classic
W3C WebDriver, plain HTTP, with nothing beyond Python: the same few
calls as browser.Browser (Chromium) and firefox.Browser, so that one
journey runs in all three. WebKit is every iPhone's engine; WebKitGTK is
the one Debian has.

MiniBrowser has no headless mode (WebKitGTK 2.50 to 2.54), so it needs an X
server: the journeys' own (autotests/journeys/session.sh). What WebDriver
classic cannot do here: set the page's scale (the device pixel ratio stays
1), touch (the driver makes a tap the mouse's press), hear the console (log
stays empty). Every address off the loopback one goes to a proxy of the
browser's own that answers none and notes each in requests, so that the
browser reaches no other server and what the page asks of one is known."""

import base64
import glob
import http.server
import json
import os
import shutil
import socket
import threading
import urllib.error
import urllib.request

import actions
import harness
from browser import LOOPBACK, Launched, NotYet


# What the driver says of a script whose page was replaced while it ran (it
# waits for a page being loaded before it runs one).
BETWEEN_DOCUMENTS = ("Callback was not called before the unload event",)

# A script's value as JSON, its failure as text: whatever the page
# returns, nothing of WebDriver's own serialising (of nodes, windows) meets
# it. The script is the body of the driver's own function, which the page's
# Content-Security-Policy lets run where it would refuse an eval.
RUN = """const done = arguments[arguments.length - 1];
Promise.resolve().then(() => { %s }).then(
    v => done({value: JSON.stringify(v === undefined ? null : v)}),
    e => done({error: e instanceof Error ? e.name + ': ' + e.message : String(e)}));"""


def driver():
    path = shutil.which("WebKitWebDriver")
    if not path:
        raise RuntimeError("no WebKitWebDriver on PATH (Debian 12: webkit2gtk-driver, later: webkitgtk-webdriver)")
    return path


def minibrowser():
    """MiniBrowser comes with the WebKitGTK library, outside PATH."""
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser") +
                   glob.glob("/usr/lib/*/webkitgtk-6.0/MiniBrowser") + glob.glob("/usr/libexec/*/MiniBrowser"))
    if not found:
        raise RuntimeError("no MiniBrowser (Debian: libwebkit2gtk-4.1-0)")
    return found[0]


def free_port():
    with socket.socket() as s:
        s.bind((LOOPBACK, 0))
        return s.getsockname()[1]


class Refuser(http.server.BaseHTTPRequestHandler):
    """A proxy that notes the address of every request and answers none."""

    asked = None

    def log_message(self, *args):
        pass

    def refuse(self):
        # A CONNECT (https) names only the host and port.
        self.asked.append(f"https://{self.path}/" if self.command == "CONNECT" else self.path)
        self.send_error(502)

    do_GET = do_HEAD = do_POST = do_PUT = do_DELETE = do_OPTIONS = do_PATCH = do_CONNECT = refuse


class Failed(RuntimeError):
    """An error the driver answered with: its WebDriver error code and message."""

    def __init__(self, path, error, message):
        super().__init__(f"{path}: {error}: {message}")
        self.error = error


class Browser(Launched, actions.Person):
    """MiniBrowser with one window, driven by WebKitWebDriver on a free
    port of the loopback address."""

    name = "WebKit"
    # On the journeys' own X server only, never on a person's desktop.
    needs_display = True

    def __init__(self, width=1280, height=900, scale=1, touch=False, environment=None):
        if not os.environ.get("DISPLAY"):
            raise RuntimeError("WebKitGTK needs an X server: run under autotests/journeys/session.sh")
        self.log = []       # WebDriver classic hears no console
        self.requests = []  # every address asked of another server than the loopback one
        self.reported = set()
        self.session = None
        handler = type("Handler", (Refuser,), {"asked": self.requests})
        self.proxy = http.server.ThreadingHTTPServer((LOOPBACK, 0), handler)
        threading.Thread(target=self.proxy.serve_forever, daemon=True).start()
        self.port = free_port()

        def arguments(profile):
            # MiniBrowser's toolbar would keep its window 447 px wide or more:
            # packed tight, it lets a phone's width be had.
            for gtk in ("gtk-3.0", "gtk-4.0"):
                os.makedirs(os.path.join(profile, gtk))
                with open(os.path.join(profile, gtk, "gtk.css"), "w", encoding="utf-8") as f:
                    f.write("* { min-width: 0; padding: 0; margin: 0; }\n")
            # The driver passes its environment on to MiniBrowser and its web process.
            settings = {"XDG_CONFIG_HOME": profile, **(environment or {})}
            return ["env", *(f"{name}={value}" for name, value in settings.items()), driver(),
                    f"--port={self.port}", f"--host={LOOPBACK}"]
        self.base = f"http://{LOOPBACK}:{self.port}"
        try:
            self._launch(arguments, "mirveta-webkit.", width, height, scale, touch)
        except BaseException:
            self._stop_proxy()  # close() stops it too, if it came that far
            raise

    def _connect(self):
        def ready():
            if self._ended():
                raise RuntimeError(f"WebKitWebDriver ended at start with status {self.process.returncode}")
            try:
                return self._http("GET", "/status")["ready"]
            except OSError:
                return None
        harness.wait_for("WebKitWebDriver on its port", ready)
        value = self._http("POST", "/session", {"capabilities": {"alwaysMatch": {
            "pageLoadStrategy": "normal",
            "webkitgtk:browserOptions": {"binary": minibrowser(), "args": [
                "--automation", f"--proxy=http://{LOOPBACK}:{self.proxy.server_address[1]}",
                f"--ignore-host={LOOPBACK}"]}}}})
        self.session = f"/session/{value['sessionId']}"
        self.version = value["capabilities"].get("browserVersion")
        limit = int(harness.LIMIT * 1000)
        self.call("POST", "/timeouts", {"script": limit, "pageLoad": limit, "implicit": 0})
        self.handle = self.call("GET", "/window")

    # The protocol.

    def _http(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else (b"{}" if method == "POST" else None)
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json; charset=utf-8"})
        try:
            # Longer than any script or page load may take, which the driver ends itself.
            with urllib.request.urlopen(request, timeout=harness.LIMIT + 30) as reply:
                return json.loads(reply.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            try:
                value = json.loads(error.read()).get("value", {})
            except ValueError:
                value = {}
            code, message = value.get("error", f"HTTP {error.code}"), value.get("message", "")
            if any(words in message for words in BETWEEN_DOCUMENTS):
                raise NotYet(f"{path}: {code}: {message}") from None
            raise Failed(path, code, message) from None

    def call(self, method, path, body=None):
        """A command of the session: its value."""
        return self._http(method, self.session + path, body)

    def pump(self):
        """Nothing comes unasked over WebDriver classic."""

    def evaluate(self, script):
        """An expression's value; or, as the other browsers give it, that of
        statements ending in one after a semicolon ("…;true")."""
        try:
            return self._run(script, f"return ({script});")
        except Failed as error:
            if error.error != "javascript error":  # not what the driver says of a script it cannot parse
                raise
        statements, _, last = script.rpartition(";")
        return self._run(script, f"{statements};\nreturn ({last.strip() or 'null'});")

    def _run(self, script, body):
        result = self.call("POST", "/execute/async", {"script": RUN % body, "args": []})
        if "error" in result:
            raise RuntimeError(f"{script[:200]}: {result['error']}")
        return json.loads(result["value"])

    def open(self, address):
        self.call("POST", "/url", {"url": address})

    def reload(self):
        self.call("POST", "/refresh")

    def go(self, delta):
        """The browser's Back (-1) or Forward (+1), as its buttons do."""
        self.call("POST", "/back" if delta < 0 else "/forward")

    def viewport(self, width, height, scale=1, touch=False):
        """The page's size in CSS pixels: the window made as much larger as
        its toolbar and frame take. The scale and touch are not the
        driver's to set; touch is only noted, for tap()."""
        self.touch = touch
        asked = None

        def fitted():
            nonlocal asked
            inner_width, inner_height, outer_width, outer_height = self.evaluate(
                "[innerWidth, innerHeight, outerWidth, outerHeight]")
            if (inner_width, inner_height) == (width, height):
                return True
            # The window's frame from one look at both sizes, so that a page
            # not yet told of the last resize asks for the same size again.
            wanted = (width + outer_width - inner_width, height + outer_height - inner_height)
            if wanted != asked:
                asked = wanted
                rect = self.call("POST", "/window/rect", {"x": 0, "y": 0, "width": wanted[0], "height": wanted[1]})
                if rect["width"] > wanted[0] or rect["height"] > wanted[1]:
                    # Its toolbar keeps the window from narrowing further.
                    raise RuntimeError(f"MiniBrowser's window is {rect['width']}×{rect['height']} at least: "
                                       f"no {width}×{height} page in it")
            return False
        harness.wait_for(f"a {width}×{height} page in MiniBrowser's window", fitted,
                         not_yet=lambda error: isinstance(error, NotYet))

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.call("GET", "/screenshot")))

    # A person's keys, mouse and fingers.

    def _act(self, source):
        self.call("POST", "/actions", {"actions": [source]})
        self.call("DELETE", "/actions")

    # A tap (actions.Person's): WebKitGTK's driver gives the page a touch
    # as the mouse's press.

    def opened(self, limit=harness.LIMIT):
        """The address of the next window the page has opened, once it has
        one and its address; the window is closed again."""
        def found():
            fresh = [h for h in self.call("GET", "/window/handles") if h != self.handle and h not in self.reported]
            if not fresh:
                return None
            self.call("POST", "/window", {"handle": fresh[0]})
            try:
                url = self.call("GET", "/url")
            finally:
                self.call("POST", "/window", {"handle": self.handle})
            return (fresh[0], url) if url not in ("", "about:blank") else None
        handle, url = harness.wait_for("a new window", found, limit)
        self.reported.add(handle)
        self.call("POST", "/window", {"handle": handle})
        try:
            self.call("DELETE", "/window")
        except Failed:
            pass  # closed by itself already
        self.call("POST", "/window", {"handle": self.handle})
        return url

    def close(self):
        try:
            if self.session is not None and not self._ended():
                # MiniBrowser closed by its driver, its profile with it.
                self._http("DELETE", self.session)
        except (OSError, RuntimeError, NotYet):
            pass
        finally:
            self.session = None
            try:
                super().close()
            finally:
                self._stop_proxy()

    def _stop_proxy(self):
        if self.proxy is not None:
            self.proxy.shutdown()
            self.proxy.server_close()
            self.proxy = None
