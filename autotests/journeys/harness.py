"""What every journey needs of an X server, and nothing of AT-SPI, so that
the journeys through the Windows program under Wine (which AT-SPI cannot see
into) share it with those through the Linux program: waits for conditions,
checks, tables of journeys, a person's keys and mouse through xdotool, the
screen's pixels and windows, and a run of a program. Every wait is for a
condition, with a generous limit, and says what it was waiting for when it
gives up."""

import os
import re
import subprocess
import sys
import tempfile
import time
import traceback

# Busy CI machines run several sessions side by side, under the sanitizers.
LIMIT = float(os.environ.get("MIRVETA_JOURNEY_LIMIT", "90"))


class Stuck(Exception):
    """A journey could not go on: says where it stopped."""


def wait_for(what, probe, limit=LIMIT, not_yet=None):
    """Asks the probe until it gives a true value, which is returned. A false
    value means not yet, and so does an error that not_yet(error) says is
    only a moment's; any other error is raised as it comes."""
    deadline = time.monotonic() + limit
    while True:
        try:
            found = probe()
        except Exception as error:
            if not_yet is None or not not_yet(error):
                raise
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Stuck(f"waited {limit:.0f} s for {what}")
        time.sleep(0.05)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


class Row:
    """One row of a journey table: its label in the report, and the
    journey's arguments by name."""

    def __init__(self, label, **arguments):
        self.label = label
        self.arguments = arguments


def run_table(rows, journey):
    """Runs the journey for each row of a table; reports every row and
    returns how many failed."""
    failures = 0
    for row in rows:
        try:
            journey(**row.arguments)
            print(f"PASS  {row.label}", flush=True)
        except (Stuck, AssertionError) as problem:
            failures += 1
            print(f"FAIL  {row.label}: {problem}", flush=True)
        except Exception as problem:  # the program gone from under a question, or a fault in the journey
            failures += 1
            print(f"FAIL  {row.label}: {type(problem).__name__}: {problem}", flush=True)
            traceback.print_exc(file=sys.stdout)
            sys.stdout.flush()
    return failures


# The program's navy, of its links at rest and its results: its twins are
# platform/linklabel.h, testwindows/testwindow.cpp and web/page.css.
NAVY = (0, 0, 128)


# The X server, as xdotool, xwininfo and ImageMagick see it.

def output(*command, check_status=True):
    """What a command prints, stripped; a failure says what the command said."""
    result = subprocess.run(list(command), capture_output=True, text=True)
    if check_status and result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}: {result.stderr.strip()}")
    return result.stdout.strip()


def xdotool(*args, check_status=True):
    return output("xdotool", *args, check_status=check_status)


def key(*names):
    """Keys as a person presses them, into whatever window has the focus."""
    for name in names:
        xdotool("key", "--clearmodifiers", name)


def mouse_to(x, y):
    xdotool("mousemove", "--sync", str(x), str(y))


def click_at(x, y, button=1):
    mouse_to(x, y)
    xdotool("click", str(button))


def screen_pixels(x, y, w, h):
    """The screen's pixels in a rectangle, as rows of (r, g, b)."""
    ppm = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "ppm:-"],
                         check=True, capture_output=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
    width, height = int(header.group(1)), int(header.group(2))
    data = ppm[header.end():]
    return [[tuple(data[(row * width + col) * 3:(row * width + col) * 3 + 3]) for col in range(width)]
            for row in range(height)]


def screenshot(path):
    """The whole screen into a file, for whoever reads a failure."""
    subprocess.run(["import", "-window", "root", path], capture_output=True)


def navy_and_blue(rows):
    """How many pixels are navy (NAVY) and how many blue (0, 0, 255):
    the cores of a link's letters, not their smoothed edges."""
    navy = blue = 0
    for row in rows:
        for r, g, b in row:
            if r <= 40 and g <= 40:
                if b >= 215:
                    blue += 1
                elif 100 <= b <= 160:
                    navy += 1
    return navy, blue


def overlap(a, b):
    """The area two rectangles (x, y, width, height) share."""
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return max(0, min(ax + aw, bx + bw) - max(ax, bx)) * max(0, min(ay + ah, by + bh) - max(ay, by))


def visible_windows():
    """{X window id: title} of the windows on screen."""
    titles = {}
    for wid in xdotool("search", "--onlyvisible", "--name", ".", check_status=False).split():
        name = xdotool("getwindowname", wid, check_status=False)
        if name:
            titles[wid] = name
    return titles


def geometry(wid):
    """(left, top, width, height) of a window's inside, on screen. (xwininfo:
    xdotool counts the window manager's frame twice in a framed window's
    place.)"""
    info = output("xwininfo", "-id", wid)

    def value(label):
        return int(re.search(rf"^\s*{label}:\s*(-?\d+)", info, re.MULTILINE).group(1))
    return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")


def active_title():
    return xdotool("getactivewindow", "getwindowname", check_status=False)


class Program:
    """One run of a program on this session's display. What it says on its
    standard error is kept (unless told to drop it), to be read while it
    runs and passed on when it ends."""

    # A run still going at the end is asked to end, and killed only when it
    # will not; a program that takes no such asking says so here.
    ends_when_asked = True

    def __init__(self, command, env=None, keep_errors=True):
        environment = dict(os.environ)
        environment.update(env or {})
        self.errors = None
        if keep_errors:
            self.errors = tempfile.NamedTemporaryFile(prefix="program-", suffix=".err",
                                                      dir=os.environ.get("JOURNEY_TMP"), delete=False).name
            with open(self.errors, "w") as err:
                self.process = subprocess.Popen(command, env=environment, stderr=err)
        else:
            self.process = subprocess.Popen(command, env=environment,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def said_on_stderr(self):
        if self.errors is None:
            return ""
        with open(self.errors, encoding="utf-8", errors="replace") as err:
            return err.read()

    def running(self):
        return self.process.poll() is None

    def end(self):
        """Ends a run that is still going; returns the exit status."""
        if self.running():
            (self.process.terminate if self.ends_when_asked else self.process.kill)()
        try:
            return self.process.wait(timeout=LIMIT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return self.process.wait()
        finally:
            sys.stderr.write(self.said_on_stderr())

    def ended(self):
        """Waits for the program to end by itself; returns its exit status."""
        wait_for("the program to end", lambda: not self.running())
        return self.process.returncode


if __name__ == "__main__":
    sys.exit("a library for the journeys, not a program")
