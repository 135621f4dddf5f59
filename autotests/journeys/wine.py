#!/usr/bin/python3
"""Journeys through the Windows program under Wine, as a person takes them:
on a private X server with a window manager, driven by keys and the mouse,
checked by what shows: window titles, sizes and places, pixels, and what a
person copies out of a text box. (AT-SPI does not see into Wine.)

Usage: wine.py SOURCE program MIRVETA.EXE
       wine.py SOURCE installer SETUP.EXE
SOURCE is the top of the work tree: the layouts (resources/*.ui) say where
each control is. Run in the session scripts/windows-program.sh makes (DISPLAY,
WINEPREFIX); the installer journey makes fresh prefixes of its own."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass

LIMIT = float(os.environ.get("MIRVETA_JOURNEY_LIMIT", 90))
SOURCE = sys.argv[1] if len(sys.argv) > 1 else "."
MAIN = "Мирвета."
ABOUT = "О программе..."
NAVY = (0, 0, 128)
SCREENSHOT = os.path.abspath(f"wine-{sys.argv[2] if len(sys.argv) > 2 else 'journey'}-failed.png")


class Stuck(Exception):
    """A condition that did not come about in time."""


def wait_for(what, probe, limit=LIMIT):
    deadline = time.monotonic() + limit
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise Stuck(f"waited {limit:.0f} s for {what}")
        time.sleep(0.05)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


# The X server, as xdotool and ImageMagick see it.

def x(*args, check_status=True):
    result = subprocess.run(list(args), capture_output=True, text=True)
    if check_status and result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: {result.stderr.strip()}")
    return result.stdout.strip()


def key(*names):
    for name in names:
        x("xdotool", "key", "--clearmodifiers", name)


def click_at(left, top):
    x("xdotool", "mousemove", "--sync", str(left), str(top))
    x("xdotool", "click", "1")


def visible_windows():
    """{X window id: title} of the windows on screen."""
    ids = x("xdotool", "search", "--onlyvisible", "--name", ".", check_status=False).split()
    titles = {}
    for wid in ids:
        name = x("xdotool", "getwindowname", wid, check_status=False)
        if name:
            titles[wid] = name
    return titles


def geometry(wid):
    """(left, top, width, height) of a window's inside, on screen. (xwininfo:
    xdotool counts the window manager's frame twice in a framed window's
    place.)"""
    info = x("xwininfo", "-id", wid)

    def value(label):
        return int(re.search(rf"^\s*{label}:\s*(-?\d+)", info, re.MULTILINE).group(1))
    return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")


def active_title():
    return x("xdotool", "getactivewindow", "getwindowname", check_status=False)


def screen_pixels(left, top, width, height):
    ppm = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "-depth", "8",
                          "ppm:-"], check=True, capture_output=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
    w, h = int(header.group(1)), int(header.group(2))
    data = ppm[header.end():]
    return [[tuple(data[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)] for r in range(h)]


def clipboard():
    return x("xclip", "-o", "-selection", "clipboard", check_status=False)


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return max(0, min(ax + aw, bx + bw) - max(ax, bx)) * max(0, min(ay + ah, by + bh) - max(ay, by))


# Where the layouts put each control.

@dataclass
class Layout:
    client: tuple  # the window's inside as laid out: (width, height)
    controls: dict  # name: (left, top, width, height) in the inside
    title: str


def layout(name):
    tree = ElementTree.parse(os.path.join(SOURCE, "resources", f"{name}.ui"))
    top = tree.getroot().find("widget")

    def rect(widget):
        r = widget.find("property[@name='geometry']/rect")
        if r is None:
            return None
        return tuple(int(r.find(k).text) for k in ("x", "y", "width", "height"))

    controls = {}

    def walk(widget, left, top_):
        for child in widget.findall("widget"):
            r = rect(child)
            if r is None:
                continue
            box = (left + r[0], top_ + r[1], r[2], r[3])
            controls[child.get("name")] = box
            walk(child, box[0], box[1])

    central = top.find("widget[@name='centralwidget']")
    walk(central, 0, 0)
    size = rect(top)
    title = top.find("property[@name='windowTitle']/string")
    return Layout((size[2], size[3]), controls, title.text if title is not None else "")


class Window:
    """A window of the program on screen, with its layout."""

    def __init__(self, wid, ui):
        self.wid = wid
        self.ui = ui

    def inside(self):
        return geometry(self.wid)

    def control(self, name):
        """A control's rectangle on screen. Whatever lies above the layout's
        inside (the menu bar) is the window's height beyond it."""
        left, top, _, height = self.inside()
        cx, cy, cw, ch = self.ui.controls[name]
        return left + cx, top + height - self.ui.client[1] + cy, cw, ch

    def click(self, name):
        cx, cy, cw, ch = self.control(name)
        click_at(cx + cw // 2, cy + ch // 2)

    def pixels(self, name=None):
        return screen_pixels(*(self.control(name) if name else self.inside()))


class Program:
    """One run of a Windows program under Wine on this session's display."""

    def __init__(self, exe, env=None):
        environment = dict(os.environ)
        environment.update(env or {})
        self.process = subprocess.Popen(["wine", exe], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def running(self):
        return self.process.poll() is None

    def window(self, title, ui):
        def probe():
            for wid, name in visible_windows().items():
                if name == title:
                    return wid
            return None
        return Window(wait_for(f"the window «{title}»", probe), ui)

    def titles(self):
        return sorted(visible_windows().values())

    def active(self, title):
        wait_for(f"the window «{title}» to be active", lambda: active_title() == title)

    def gone(self, title):
        wait_for(f"the window «{title}» to close", lambda: title not in visible_windows().values())

    def ended(self):
        wait_for("the program to end", lambda: not self.running())
        return self.process.returncode

    def end(self):
        if self.running():
            self.process.kill()
            self.process.wait()


# The tests and what a run of each shows at its result.

@dataclass
class Test:
    name: str
    layout: str
    opener: str          # its button in the main window
    help_topic_word: str  # a word of the help viewer's title for it
    answers: int         # answer presses from question 1 to the result
    answer_key: str
    result_box: str      # the text box that holds the result
    result: str          # the start of the result it shows


TESTS = [
    Test("love scale", "lovescalewindow", "loveScaleButton", "Любишь", 14, "1", "questionBox",
         "Поздравляю, Вы прошли тест"),
    Test("multiple choice", "multiplechoicewindow", "multipleChoiceButton", "Ты и секс", 22, "1", "resultBox",
         "Секс правит Вашей жизнью"),
    Test("yes-no", "yesnowindow", "yesNoButton", "влечение", 23, "1", "questionBox",
         "У вас очень сильное сексуальное влечение"),
]


def has_navy(rows):
    return any(pixel == NAVY for row in rows for pixel in row)


def answer(window, test, count):
    """Answers count questions by the answer key, waiting each time for the
    window to change."""
    for _ in range(count):
        before = window.pixels()
        key(test.answer_key)
        wait_for("the answer to be taken", lambda: window.pixels() != before)


def context_menu(left, top):
    """A right click, waiting for the menu that drops from the pointer."""
    def below():
        return screen_pixels(left + 4, top + 4, 60, 30)
    before = below()
    x("xdotool", "mousemove", "--sync", str(left), str(top))
    x("xdotool", "click", "3")
    wait_for("the context menu", lambda: below() != before)


def copied_text(window, box):
    """What a person gets who selects all of a text box and copies it from
    its context menu (the boxes take no keyboard focus from a click)."""
    cx, cy, cw, ch = window.control(box)
    before = clipboard()
    context_menu(cx + cw // 2, cy + ch // 2)
    key("Up", "Return")  # its last item: Выделить всё
    context_menu(cx + cw // 2, cy + ch // 2)
    key("Down", "Return")  # its first: Копировать
    return wait_for(f"the text of {box} on the clipboard",
                    lambda: clipboard() != before and clipboard().strip())


def take_test(program, main, test, with_help=True):
    ui = layout(test.layout)
    main.click(test.opener)
    window = program.window(ui.title, ui)
    program.active(ui.title)
    check(MAIN not in program.titles(), "the main window stayed on screen under the test")
    check(window.inside()[2:] == ui.client, f"{test.name}: the window is {window.inside()[2:]}, not {ui.client}")
    answer(window, test, 2)
    if with_help:
        key("F1")
        viewer = wait_for("the help viewer", lambda: next(
            (wid for wid, name in visible_windows().items() if "справка" in name), None))
        title = visible_windows()[viewer]
        check(test.help_topic_word in title, f"help opened at «{title}»")
        check(overlap(geometry(viewer), window.inside()) == 0, "the help viewer covers the test")
        program.active(title)
        key("Escape")
        program.gone(title)
        program.active(ui.title)
    check(not has_navy(window.pixels("questionBox")), f"{test.name}: navy before the result")
    answer(window, test, test.answers - 2)
    wait_for("the result in navy", lambda: has_navy(window.pixels("questionBox")))
    shown = copied_text(window, test.result_box)
    check(shown.startswith(test.result), f"{test.name}: the result reads «{shown[:80]}»")
    window.click("leaveTestButton")
    program.gone(ui.title)
    return program.window(MAIN, main.ui)


def open_about(program, main):
    """The «?» menu, found by its ink on the menu bar, and its last item."""
    left, top, width, height = main.inside()
    bar = height - main.ui.client[1]
    rows = screen_pixels(left, top, width, bar)
    inked = [any(sum(rows[r][c]) < 200 for r in range(bar)) for c in range(width)]
    titles, start, gap = [], None, 0
    for c, ink in enumerate(inked + [False] * 8):
        if ink:
            start = c if start is None else start
            gap = 0
        elif start is not None:
            gap += 1
            if gap > 6:
                titles.append((start, c - gap))
                start, gap = None, 0
    check(len(titles) >= 2, f"the menu bar shows {len(titles)} titles")
    first, last = titles[1]
    before = screen_pixels(left, top + bar, width, 40)
    click_at(left + (first + last) // 2, top + bar // 2)
    # Its popup drops over the window's top; Up then picks its last item.
    wait_for("the menu to open", lambda: screen_pixels(left, top + bar, width, 40) != before)
    key("Up", "Return")
    about = program.window(ABOUT, layout("aboutwindow"))
    program.active(ABOUT)
    check(about.inside()[2:] == about.ui.client, f"About is {about.inside()[2:]}, not {about.ui.client}")
    return about


def address_opened(program, main, recorded):
    main.click("homePageLink")
    links = open(os.path.join(SOURCE, "shell", "links.h"), encoding="utf-8").read()
    home = re.search(r'homePage = "([^"]+)"', links).group(1)
    wait_for("the address handed to the shell", lambda: os.path.exists(recorded) and open(recorded).read().strip())
    handed = open(recorded).read().strip()
    check(handed == home, f"the shell was handed «{handed}», not «{home}»")


def opener(folder):
    """A stand-in for the desktop's xdg-open, which Wine's shell hands web
    addresses to: it records the address."""
    recorded = os.path.join(folder, "opened")
    script = os.path.join(folder, "xdg-open")
    with open(script, "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" > {recorded}\n")
    os.chmod(script, 0o755)
    return recorded


def whole_program(exe, with_help=True, links=True, env=None):
    folder = tempfile.mkdtemp()
    recorded = opener(folder)
    env = dict(env or {}, PATH=folder + os.pathsep + os.environ.get("PATH", ""))
    program = Program(exe, env=env)
    try:
        main_ui = layout("mainwindow")
        main = program.window(MAIN, main_ui)
        program.active(MAIN)
        check(main.inside()[2] == main_ui.client[0], f"the main window is {main.inside()[2]} wide")
        for test in TESTS:
            main = take_test(program, main, test, with_help)
        about = open_about(program, main)
        key("Escape")
        program.gone(ABOUT)
        if links:
            address_opened(program, main, recorded)
        main.click("quitButton")
        status = program.ended()
        check(status == 0, f"the program ended with status {status}")
    except (Stuck, AssertionError):
        # What the screen showed, for whoever reads the failure.
        subprocess.run(["import", "-window", "root", SCREENSHOT], capture_output=True)
        raise
    finally:
        program.end()
        shutil.rmtree(folder, ignore_errors=True)


# The installer, silent, into a fresh Windows; the installed program; the
# uninstaller, which leaves nothing behind.

def installer(setup):
    prefix = tempfile.mkdtemp(prefix="wine-install.")
    env = dict(os.environ, WINEPREFIX=prefix)
    try:
        subprocess.run(["bash", os.path.join(SOURCE, "autotests", "wine", "wine-prefix.sh"), prefix], env=env, check=True)
        drive = os.path.join(prefix, "drive_c")
        before = set(walk_files(drive))
        run_windows(env, setup, "/S")
        folder = os.path.join(drive, "Program Files", "Мирвета")
        for f in ("mirveta.exe", "Lovehelp.hlp", os.path.join("translations", "qtbase_ru.qm"), "COPYING.txt",
                  "Uninstall.exe"):
            check(os.path.isfile(os.path.join(folder, f)), f"the installer put no {f} into {folder}")
        menu = os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "Мирвета")
        check(os.path.isfile(os.path.join(menu, "Мирвета.lnk")), f"no Start-menu entry in {menu}")
        check("Мирвета" in installed_apps(env), "the program is not among the installed apps")
        subprocess.run(["wineserver", "-p"], env=env, check=True)
        whole_program(os.path.join(folder, "mirveta.exe"), with_help=False, links=False, env={"WINEPREFIX": prefix})
        run_windows(env, os.path.join(folder, "Uninstall.exe"), "/S")
        # The uninstaller goes on from a copy of itself and returns at once.
        wait_for("the program's folder to go", lambda: not os.path.exists(folder))
        wait_for("the Start-menu entry to go", lambda: not os.path.exists(menu))
        check("Мирвета" not in installed_apps(env), "the program is still among the installed apps")
        left = sorted(set(walk_files(drive)) - before)
        check(not left, f"left behind: {left[:5]}")
    finally:
        subprocess.run(["wineserver", "-k"], env=env)
        shutil.rmtree(prefix, ignore_errors=True)


def walk_files(top):
    """The files under a folder, but for the users' temporary folders: NSIS's
    uninstaller runs from a copy of itself there, which cannot delete itself
    while it runs, as with every NSIS uninstaller."""
    for folder, _, files in os.walk(top):
        relative = os.path.relpath(folder, top)
        if re.match(r"users/[^/]+/AppData/Local/Temp(/|$)", relative, re.IGNORECASE):
            continue
        for f in files:
            yield os.path.join(relative, f) if relative != "." else f


def run_windows(env, exe, *args):
    result = subprocess.run(["wine", exe, *args], env=env, capture_output=True)
    check(result.returncode == 0, f"{os.path.basename(exe)} {' '.join(args)} ended with {result.returncode}")


def installed_apps(env):
    """The display names of the installed apps, as Settings lists them. (The
    registry is exported to a file, in UTF-16: what reg prints to a pipe is in
    the console's code page, which has no Cyrillic letters.)"""
    key_name = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
    with tempfile.TemporaryDirectory() as folder:
        exported = os.path.join(folder, "uninstall.reg")
        subprocess.run(["wine", "reg", "export", key_name, "Z:" + exported.replace("/", "\\"), "/y"], env=env,
                       capture_output=True)
        if not os.path.exists(exported):
            return []
        text = open(exported, "rb").read().decode("utf-16")
    return re.findall(r'^"DisplayName"="(.*)"\s*$', text, re.MULTILINE)


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in ("program", "installer"):
        sys.exit(__doc__)
    # A window manager, as on a desktop: it places, frames and focuses.
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        (whole_program if sys.argv[2] == "program" else installer)(sys.argv[3])
    except (Stuck, AssertionError) as problem:
        print(f"FAIL  {sys.argv[2]}: {problem} (the screen: {SCREENSHOT})", flush=True)
        return 1
    finally:
        wm.terminate()
        wm.wait()
    print(f"PASS  {sys.argv[2]}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
