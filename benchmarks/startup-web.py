"""Start-up figures of the web build in headless Chromium, against the floor:
a bare Qt window (bare_window, the main window's client size with one
button) built with the same Qt for WebAssembly into a page of the same kind.
Run in the web build's folder, in its chroot:

  bash scripts/build-web.sh -- python3 /mirveta/src/benchmarks/startup-web.py [-n RUNS]

What the page downloads, each file as gzip -9 leaves it (what a server that
compresses sends), and its sum; then each program opened RUNS times (default
5), the two alternating, each time in a fresh browser with nothing cached:
the time from the page's opening (the browser's navigation start) to the
main window's first paint, and the program's memory then (its WebAssembly
heap). Prints each run's figures and ratio, then the medians and their ratio."""

import argparse
import gzip
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "autotests", "journeys"))

import browser  # noqa: E402

SIZE_GOAL = 4 * 1000 * 1000
RATIO_GOAL = 1.3


def fields(line):
    return dict(part.split("=", 1) for part in line.split()[1:] if "=" in part)


def visit(folder):
    """The page opened once in a fresh browser with nothing cached, up to
    the main window's first paint: the paths it asked for, in order, and
    the probe's line."""
    server = browser.Server(folder)
    page = browser.Browser()
    try:
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.open(server.origin + "/index.html")
        _, line = page.wait_log("the main window's first paint",
                                lambda line: line.startswith("bench event=main-painted"))
        return list(dict.fromkeys(path.split("?")[0].lstrip("/") for path in server.asked)), line
    finally:
        page.close()
        server.close()


def downloads(folder):
    """What the page asks for, in the order asked, with each file's size
    and gzip -9 size."""
    files = []
    for path in visit(folder)[0]:
        local = os.path.join(folder, path)
        if os.path.isfile(local):
            data = open(local, "rb").read()
            files.append((path, len(data), len(gzip.compress(data, 9))))
    return files


def start_once(folder):
    """Milliseconds from the page's opening to the main window's first
    paint, and the program's heap then in KiB."""
    f = fields(visit(folder)[1])
    return int(f["page_ns"]) / 1e6, int(f["maxrss_kib"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-n", dest="runs", type=int, default=5, help="runs of each program (5)")
    runs = parser.parse_args().runs
    if runs < 1:
        parser.error("RUNS must be a positive number")
    mirveta = os.path.abspath("benchmarks/mirveta_measured-web")
    floor = os.path.abspath("benchmarks/bare_window-web")
    for folder in (mirveta, floor):
        if not os.path.isfile(os.path.join(folder, "index.html")):
            sys.exit(f"startup-web.py: {folder}/index.html is missing: run it in the web build's folder")

    files = downloads(mirveta)
    total = sum(z for _, _, z in files)
    print(f"{'downloaded':34} {'bytes':>10} {'gzip -9':>10}")
    for name, raw, packed in files:
        print(f"{name:34} {raw:10} {packed:10}")
    print(f"{'all':34} {sum(r for _, r, _ in files):10} {total:10}")
    print(f"download: {total / 1e6:.2f} MB after gzip -9 (goal: at most {SIZE_GOAL / 1e6:.0f} MB)\n")

    print(f"{chromium_version()}; {runs} runs each, alternating", file=sys.stderr)
    start_once(mirveta)  # the system's own caches and Chromium's first start
    start_once(floor)
    ours, bare = [], []
    print(f"{'run':5} {'mirveta ms / MiB':>21} {'bare window ms / MiB':>21} {'ratio':>7}")
    for i in range(1, runs + 1):
        ours.append(start_once(mirveta))
        bare.append(start_once(floor))
        (a, b), (c, d) = ours[-1], bare[-1]
        print(f"{i:<5} {a:12.0f} / {b / 1024:6.1f} {c:12.0f} / {d / 1024:6.1f} {a / c:6.2f}×")
    a = statistics.median(ms for ms, _ in ours)
    b = statistics.median(kib for _, kib in ours)
    c = statistics.median(ms for ms, _ in bare)
    d = statistics.median(kib for _, kib in bare)
    print(f"{'median':5} {a:12.0f} / {b / 1024:6.1f} {c:12.0f} / {d / 1024:6.1f} {a / c:6.2f}×")
    print(f"start-up: {a / c:.2f}× the bare window (goal: at most {RATIO_GOAL}×); memory {b / d:.2f}×")


def chromium_version():
    return subprocess.run([browser.chromium(), "--version"], capture_output=True, text=True).stdout.strip()


if __name__ == "__main__":
    main()
