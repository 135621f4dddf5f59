"""Start-up figures of the web page in headless Chromium, against a floor: the
page's own index.html with its scripts (the program among them) taken out,
so the same texts, style and buttons as static HTML (built beside the page,
in a temporary folder). Run by hand, from the source folder:

  python3 benchmarks/startup-web.py build-web/page [-n REPETITIONS]

  (a) what the page downloads, each file as gzip -9 leaves it: every file the
      server sent, the offline worker's and the manifest's fetches included;
  (b) on a computer's screen, and on a phone's (390 × 844, touch, the CPU
      slowed four times), the time from navigation start to «Первый тест»
      pressable (the page: the program loaded and the button there; the
      floor: the button there) and to the first statement shown (pressable,
      then a click on the button, from when the page has it to the statement
      there), both against the floor's time to its button;
  (c) the page's memory then: the JS heap after a collection, and the
      program's WebAssembly memory.
What it looks for in the page is named by the page's names, from the
contract.json the build writes beside the page's folder.
Each repetition opens the page and the floor, alternating, each in a fresh
Chromium with a fresh profile (nothing cached), once that Chromium has
finished starting (its processes idle); the medians are reported, with
how far their ratios could move by chance (a bootstrap of the visits).
Needs Debian's chromium and Python 3 alone."""

import argparse
import datetime
import gzip
import http.server
import json
import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "autotests", "journeys"))
import wsclient  # noqa: E402  (the journeys' WebSocket client, of Python alone)
from browser import LOOPBACK, contract  # noqa: E402

SIZE_GOAL = 100 * 1000
RATIO_GOAL = 1.5
MEMORY_GOAL = 4 * 1000 * 1000
LIMIT = 120  # seconds any one wait may take: a slow machine, not a hang

SCREENS = {
    "computer": dict(width=1280, height=800, scale=1, mobile=False, cpu=1),  # and a mouse
    "phone": dict(width=390, height=844, scale=3, mobile=True, cpu=4),
}

# Put into every document before its own scripts: notes, against the
# navigation's start, when the button is pressable, when the page has the
# click and when the first statement is shown, and tells the benchmark at
# once. What it looks for is named by the page's names (probed()).
PROBE = """
(() => {
  const seen = {};
  const tell = (what, extra) => {
    window.mirvetaBench(JSON.stringify(Object.assign({what, at: seen[what]}, extra)));
  };
  const look = () => {
    const button = document.getElementById(%(button)s);
    if (button && !seen.ready && (%(floor)s || document.documentElement.hasAttribute(%(ready)s))) {
      seen.ready = performance.now();
      tell('ready');
    }
    const question = document.getElementById(%(question)s);
    if (question && question.textContent.trim() && !seen.statement) {
      seen.statement = performance.now();
      tell('statement');
    }
  };
  // Told after the click is handled, so that the telling is not timed in it.
  addEventListener('click', () => { if (!seen.click) { seen.click = performance.now(); setTimeout(() => tell('click')); } }, true);
  new MutationObserver(look).observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
  // The memories of the WebAssembly instances the page makes, for WASM_MEMORY.
  const memories = window.mirvetaBenchMemories = [];
  WebAssembly.Instance = new Proxy(WebAssembly.Instance, {construct(made, args) {
    const instance = Reflect.construct(made, args);
    for (const e of Object.values(instance.exports)) if (e instanceof WebAssembly.Memory) memories.push(e);
    return instance;
  }});
})();
"""

# The program's WebAssembly memory, as the probe saw the page make it.
WASM_MEMORY = "(window.mirvetaBenchMemories || []).reduce((sum, m) => sum + m.buffer.byteLength, 0)"


def wait_for(what, probe, limit=LIMIT):
    deadline = time.monotonic() + limit
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise TimeoutError(f"waited {limit} s for {what}")
        time.sleep(0.02)


# A folder served on the loopback address, every file sent noted.

class Server:
    def __init__(self, folder):
        asked = self.asked = []

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def log_message(self, *args):
                pass

            def log_request(self, code="-", size="-"):
                # A 304 sends no body: only what was sent counts.
                if self.command == "GET" and str(int(code)) == "200":
                    asked.append(urllib.parse.urlsplit(self.path).path)

        class Quiet(http.server.ThreadingHTTPServer):
            def handle_error(self, request, address):
                # A browser closed while its worker still fetched.
                if not isinstance(sys.exc_info()[1], ConnectionError):
                    super().handle_error(request, address)

        self.httpd = Quiet((LOOPBACK, 0), Handler)
        self.origin = f"http://{LOOPBACK}:{self.httpd.server_address[1]}"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# Just enough WebSocket for the DevTools protocol on the loopback address.

class Chromium:
    """Headless Chromium with one page driven over the DevTools protocol, in a
    profile of its own that is removed with it."""

    FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-quic"]

    # Headless Chromium has no pointer at all, and the page looks as on a
    # phone unless it has one: a computer's mouse, which can hover.
    MOUSE = ["--blink-settings=primaryPointerType=4,availablePointerTypes=4,primaryHoverType=2,availableHoverTypes=2"]

    def __init__(self, mouse=False):
        self.profile = tempfile.mkdtemp(prefix="mirveta-bench.")
        self.process = None
        self.socket = None
        try:
            self.process = subprocess.Popen([chromium(), *self.FLAGS, *(self.MOUSE if mouse else []),
                                             f"--user-data-dir={self.profile}",
                                             "--remote-debugging-port=0", "about:blank"],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                            start_new_session=True)
            port_file = os.path.join(self.profile, "DevToolsActivePort")
            port = wait_for("Chromium's DevTools port", lambda: os.path.exists(port_file) and
                            open(port_file).read().split("\n")[0])

            def page():
                with urllib.request.urlopen(f"http://{LOOPBACK}:{port}/json/list") as reply:
                    return next((t for t in json.load(reply) if t["type"] == "page"), None)
            self.socket = wsclient.connect(wait_for("Chromium's page", page)["webSocketDebuggerUrl"])
            self.number = 0
            self.events = []
        except BaseException:
            self.close()
            raise

    def close(self):
        if self.socket:
            self.socket.close()
        if self.process:
            # Chromium's helpers are in its group and still write to the
            # profile for a moment after the browser has gone.
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()

        def removed():
            shutil.rmtree(self.profile, ignore_errors=True)
            return not os.path.exists(self.profile)
        wait_for(f"{self.profile} removed", removed)

    def settle(self, quiet=0.015, window=0.2, limit=10):
        """Waits until the browser's processes are nearly idle (under
        `quiet` s of CPU in `window` s), so that a visit is timed against
        the page, not against the browser still starting up."""
        clock = os.sysconf("SC_CLK_TCK")

        def cpu():
            total = 0
            for pid in filter(str.isdigit, os.listdir("/proc")):
                try:
                    with open(f"/proc/{pid}/stat") as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                except OSError:
                    continue
                if int(fields[3]) == self.process.pid:  # the session Chromium leads
                    total += int(fields[11]) + int(fields[12])
            return total / clock
        deadline = time.monotonic() + limit
        before = cpu()
        while time.monotonic() < deadline:
            time.sleep(window)
            now = cpu()
            if now - before < quiet:
                return
            before = now

    def _next(self, deadline):
        try:
            return json.loads(self.socket.recv(timeout=max(0.001, deadline - time.monotonic())))
        except TimeoutError:
            raise TimeoutError("Chromium did not answer") from None
        except wsclient.Closed:
            raise RuntimeError("Chromium closed the connection") from None

    def call(self, method, **params):
        self.number += 1
        self.socket.send(json.dumps({"id": self.number, "method": method, "params": params}))
        deadline = time.monotonic() + LIMIT
        while True:
            message = self._next(deadline)
            if message.get("id") == self.number:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            self.events.append(message)

    def event(self, what, accept, limit=LIMIT):
        """The first event, kept or coming, that accept() takes."""
        deadline = time.monotonic() + limit
        while True:
            for i, message in enumerate(self.events):
                if accept(message):
                    return self.events.pop(i)
            try:
                self.events.append(self._next(deadline))
            except TimeoutError:
                raise TimeoutError(f"waited {limit} s for {what}") from None

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def screen(self, width, height, scale, mobile, cpu):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=mobile)
        if mobile:
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.call("Emulation.setCPUThrottlingRate", rate=cpu)

    def press(self, x, y, touch):
        if touch:
            self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
            self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            for kind in ("mousePressed", "mouseReleased"):
                self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("startup-web.py: no Chromium on PATH (Debian: chromium)")


def build_floor(page, into, names):
    """The page's index.html without its scripts (the program is one of
    them), beside its pictures, without the offline worker."""
    for name in os.listdir(page):
        source = os.path.join(page, name)
        if name != "sw.js" and os.path.isfile(source):
            shutil.copy(source, into)
    with open(os.path.join(page, "index.html"), encoding="utf-8") as f:
        html = f.read()
    html = re.sub(r"<script\b.*?</script>\s*", "", html, flags=re.S)
    # What the page says where its scripts cannot run, as the page itself hides it.
    html = re.sub(rf'<p id="{names.id.problem}"[^>]*>.*?</p>\s*', "", html, flags=re.S)
    html = re.sub(r"<noscript>.*?</noscript>\s*", "", html, flags=re.S)
    with open(os.path.join(into, "index.html"), "w", encoding="utf-8") as f:
        f.write(html)


def downloads(folder):
    """Every path the page has the server send, its offline worker's and its
    manifest's fetches included, with each file's size and gzip -9 size."""
    server = Server(folder)
    browser = Chromium()
    try:
        browser.call("Page.enable")
        browser.call("Page.navigate", url=server.origin + "/")
        wait_for("the page's load", lambda: browser.evaluate("document.readyState === 'complete'"))
        # The worker has fetched every file it keeps once it is active.
        browser.evaluate("'serviceWorker' in navigator ? navigator.serviceWorker.ready.then(() => true) : true")
        # What an installing browser asks for: the manifest, then its icons.
        browser.call("Page.getAppManifest")
        browser.call("Page.getInstallabilityErrors")
        asked = list(server.asked)
    finally:
        browser.close()
        server.close()
    files = []
    for path in asked:
        local = os.path.join(folder, urllib.parse.unquote(path).lstrip("/") or "index.html")
        if os.path.isdir(local):
            local = os.path.join(local, "index.html")
        if os.path.isfile(local):
            data = open(local, "rb").read()
            files.append((path, len(data), len(gzip.compress(data, 9))))
    return files


def probed(names):
    """What PROBE looks for, by the page's names (browser.contract())."""
    return {"button": json.dumps(names.id.openLove), "question": json.dumps(names.id.love + names.suffix.question),
            "ready": json.dumps(names.attribute.ready)}


def visit(folder, screen, floor, names):
    """The page (or the floor) opened once in a fresh Chromium. Milliseconds
    from navigation start: "ready", the button pressable; "paint", the first
    contentful paint; for the page "shown", from the click on the button to
    the first statement shown, and "statement", the first statement shown
    had the click come the moment the button was pressable. Bytes: "heap", the JS heap after a collection; "wasm",
    the program's WebAssembly memory."""
    server = Server(folder)
    browser = Chromium(mouse=not screen["mobile"])
    try:
        for domain in ("Page", "Runtime"):
            browser.call(f"{domain}.enable")
        browser.screen(**screen)
        browser.call("Runtime.addBinding", name="mirvetaBench")
        browser.call("Page.addScriptToEvaluateOnNewDocument",
                     source=PROBE % {"floor": json.dumps(floor), **probed(names)})
        browser.settle()
        browser.call("Page.navigate", url=server.origin + "/")

        def told(what):
            return json.loads(browser.event(f"«{what}»", lambda m: m.get("method") == "Runtime.bindingCalled" and
                                            json.loads(m["params"]["payload"])["what"] == what)["params"]["payload"])
        ready = told("ready")
        found = {"ready": ready["at"]}
        if not floor:
            # Where the button is when pressed: the page may still be laid out.
            box = browser.evaluate("(({left, top, width, height}) => [left + width / 2, top + height / 2])"
                                   f"(document.getElementById({json.dumps(names.id.openLove)})"
                                   ".getBoundingClientRect())")
            browser.press(*box, screen["mobile"])
            # The press's way here from this script is the machine's, not
            # the page's: counted from when the page had the click.
            shown = told("statement")["at"] - told("click")["at"]
            found["shown"] = shown
            found["statement"] = ready["at"] + shown
        found["paint"] = wait_for("the first contentful paint", lambda: browser.evaluate(
            "performance.getEntriesByName('first-contentful-paint').map(e => e.startTime)[0]"))
        browser.call("HeapProfiler.collectGarbage")
        found["heap"] = browser.call("Runtime.getHeapUsage")["usedSize"]
        found["wasm"] = browser.evaluate(WASM_MEMORY)
        return found
    finally:
        browser.close()
        server.close()


def interval(ours, bare, key, rounds=2000):
    """How far the ratio of medians could move by chance alone: the 5th and
    95th percentiles of it over resamplings of the visits (a bootstrap, its
    seed fixed so that a run can be read again). Single visits scatter by
    tens of milliseconds, the floor's as much as the page's."""
    draw = random.Random(0)
    page = [run[key] for run in ours]
    floor = [run["ready"] for run in bare]
    ratios = sorted(statistics.median(draw.choices(page, k=len(page))) /
                    statistics.median(draw.choices(floor, k=len(floor))) for _ in range(rounds))
    return ratios[rounds // 20], ratios[rounds - 1 - rounds // 20]


def machine():
    model = ""
    try:
        with open("/proc/cpuinfo") as f:
            model = next((line.split(":", 1)[1].strip() for line in f if line.startswith("model name")), "")
    except OSError:
        pass
    version = subprocess.run([chromium(), "--version"], capture_output=True, text=True).stdout.strip()
    return f"{len(os.sched_getaffinity(0))} × {model or 'unknown CPU'} (nproc); {version}"


def commit():
    here = os.path.dirname(os.path.abspath(__file__))
    run = subprocess.run(["git", "-C", here, "rev-parse", "--short", "HEAD"], capture_output=True, text=True)
    dirty = subprocess.run(["git", "-C", here, "status", "--porcelain", "--untracked-files=no"],
                           capture_output=True, text=True).stdout.strip()
    return (run.stdout.strip() or "unknown") + (" + changes" if dirty else "")


def kb(n):
    return f"{n / 1000:.1f} kB"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder", help="the web build's page folder, e.g. build-web/page")
    parser.add_argument("-n", dest="repetitions", type=int, default=5, help="repetitions on each screen (5)")
    arguments = parser.parse_args()
    folder = os.path.abspath(arguments.folder)
    if arguments.repetitions < 1:
        parser.error("REPETITIONS must be a positive number")
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"startup-web.py: no index.html in {folder}: build the page first (scripts/build-web.sh)")
    try:
        names = contract(folder)
    except RuntimeError as problem:
        sys.exit(f"startup-web.py: {problem}")

    print(f"date     {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC")
    print(f"commit   {commit()}")
    print(f"machine  {machine()}")
    print(f"page     {folder}; {arguments.repetitions} repetitions on each screen, page and floor alternating\n")

    files = downloads(folder)
    once = {}
    for path, raw, packed in files:
        once[path.rstrip("/") + ("/index.html" if path.endswith("/") else "")] = (raw, packed)
    print(f"{'(a) sent':28} {'bytes':>9} {'gzip -9':>9}")
    for path, raw, packed in files:
        print(f"{path:28} {raw:9} {packed:9}")
    every = sum(packed for _, _, packed in files)
    print(f"{'every request':28} {sum(raw for _, raw, _ in files):9} {every:9}")
    print(f"{'each file once':28} {sum(raw for raw, _ in once.values()):9} {sum(p for _, p in once.values()):9}")
    print(f"download: {kb(every)} after gzip -9; goal at most {kb(SIZE_GOAL)}\n")

    with tempfile.TemporaryDirectory(prefix="mirveta-floor.") as floor:
        build_floor(folder, floor, names)
        print("(b) ms from navigation start, medians; ratios to the floor's button")
        print(f"{'':12} {'pressable':>9} {'floor':>6} {'ratio':>6} {'statement':>9} {'ratio':>6} "
              f"{'click→shown':>11} {'1st paint':>9} {'floor':>6}")
        memory = {}
        for name, screen in SCREENS.items():
            visit(folder, screen, False, names)  # the system's caches and Chromium's first start, not counted
            visit(floor, screen, True, names)
            ours, bare = [], []
            for _ in range(arguments.repetitions):
                ours.append(visit(folder, screen, False, names))
                bare.append(visit(floor, screen, True, names))

            def median(runs, key):
                return statistics.median(run[key] for run in runs)
            base = median(bare, "ready")
            ready, statement = median(ours, "ready"), median(ours, "statement")
            label = name + (f" CPU÷{screen['cpu']}" if screen["cpu"] != 1 else "")
            print(f"{label:12} {ready:9.0f} {base:6.0f} {ready / base:5.2f}× {statement:9.0f} {statement / base:5.2f}× "
                  f"{median(ours, 'shown'):11.0f} "
                  f"{median(ours, 'paint'):9.0f} {median(bare, 'paint'):6.0f}")
            low, high = interval(ours, bare, "ready")
            low2, high2 = interval(ours, bare, "statement")
            print(f"{'':12} by chance (90 % of resamplings): pressable {low:.2f}–{high:.2f}×, "
                  f"statement {low2:.2f}–{high2:.2f}×")
            print(f"{'':12} each run, pressable/statement/floor: "
                  + " ".join(f"{r['ready']:.0f}/{r['statement']:.0f}/{b['ready']:.0f}" for r, b in zip(ours, bare)))
            memory[label] = (median(ours, "heap"), median(ours, "wasm"), median(bare, "heap"))
        print("\n(c) memory once the first statement is shown, medians")
        print(f"{'':12} {'JS heap':>9} {'wasm':>9} {'sum':>9} {'floor heap':>10}")
        for label, (heap, wasm, bare_heap) in memory.items():
            print(f"{label:12} {kb(heap):>9} {kb(wasm):>9} {kb(heap + wasm):>9} {kb(bare_heap):>10}")
        print(f"\ngoals: download at most {kb(SIZE_GOAL)}; pressable and statement at most {RATIO_GOAL}× "
              f"the floor's button; memory (JS heap + wasm) at most {kb(MEMORY_GOAL)}")


if __name__ == "__main__":
    main()
