#!/usr/bin/python3
"""Journeys through the Windows program under Wine, as a person takes them:
on a private X server with a window manager, driven by keys and the mouse,
checked by what shows: window titles, sizes and places, pixels, and what a
person copies out of a text box. (AT-SPI does not see into Wine.)

Usage: wine.py SOURCE program MIRVETA.EXE STORIES.EXE
       wine.py SOURCE installer SETUP.EXE OLDER-SETUP.EXE STORIES.EXE
SOURCE is the top of the work tree. The layouts (each .ui beside its code, read by
source.py) say where each control is; the tests are source.py's too. Run in
the session scripts/lib/windows-program.sh makes (DISPLAY, WINEPREFIX); the
installer journey makes fresh prefixes of its own, and installs this version
over an older one (OLDER-SETUP.EXE). STORIES.EXE is the build's stories
program, which writes what the core says each test shows (stories.py)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

# The work tree stays as it was checked out: no bytecode of the modules beside them.
sys.dont_write_bytecode = True

import harness
import stories
from harness import (NAVY, Row, check, click_at, geometry, key, output, overlap, run_table, screen_pixels,
                     screenshot, visible_windows, wait_for)
import source
from source import ABOUT, MAIN, TESTS, layout

SOURCE = sys.argv[1] if len(sys.argv) > 1 else source.SOURCE
SCREENSHOT = os.path.abspath(f"wine-{sys.argv[2] if len(sys.argv) > 2 else 'journey'}-failed.png")


def clipboard():
    return output("xclip", "-o", "-selection", "clipboard", check_status=False)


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


class Program(harness.Program):
    """One run of a Windows program under Wine on this session's display.
    (What Wine says is its own, not the program's.)"""

    # A run cut short is killed at once: it has nothing to save.
    ends_when_asked = False

    def __init__(self, exe, env=None):
        super().__init__(["wine", exe], env, keep_errors=False)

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
        wait_for(f"the window «{title}» to be active", lambda: harness.active_title() == title)

    def gone(self, title):
        wait_for(f"the window «{title}» to close", lambda: title not in visible_windows().values())


# What a run of each test shows (the tests: source.TESTS).

def has_navy(rows):
    return any(pixel == NAVY for row in rows for pixel in row)


def answer(window, test, count):
    """Answers count questions by the answer key, waiting each time for the
    window to change."""
    for _ in range(count):
        before = window.pixels()
        key(test.key)
        wait_for("the answer to be taken", lambda: window.pixels() != before)


def context_menu(left, top):
    """A right click, waiting for the menu that drops from the pointer."""
    def below():
        return screen_pixels(left + 4, top + 4, 60, 30)
    before = below()
    click_at(left, top, button=3)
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
    main.click(test.button)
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
        check(test.help_word in title, f"help opened at «{title}»")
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
    links = open(os.path.join(SOURCE, "core", "links.h"), encoding="utf-8").read()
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
        open_about(program, main)
        key("Escape")
        program.gone(ABOUT)
        if links:
            address_opened(program, main, recorded)
        main.click("quitButton")
        status = program.ended()
        check(status == 0, f"the program ended with status {status}")
    except Exception:
        # What the screen showed, for whoever reads the failure.
        screenshot(SCREENSHOT)
        print(f"the screen at the failure: {SCREENSHOT}", flush=True)
        raise
    finally:
        program.end()
        shutil.rmtree(folder, ignore_errors=True)


# The installer, silent, into a fresh Windows: first a version before this
# one (made from the same build, with a file this one lacks), then this
# one over it, as an upgrade; the installed program, whole, from its Cyrillic
# folder; the uninstaller, which leaves nothing behind.

PROGRAMS = os.path.join("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs")
# The program's file as the installer puts it (EXE in windows/NSIS.template.in).
PROGRAM_FILE = "mirveta.exe"


def version_of(setup):
    return re.search(r"mirveta-(.+)-setup\.exe$", setup).group(1)


def installer(setup, older):
    version = version_of(setup)
    prefix = tempfile.mkdtemp(prefix="wine-install.")
    env = dict(os.environ, WINEPREFIX=prefix)
    try:
        subprocess.run(["bash", os.path.join(SOURCE, "autotests", "wine", "wine-prefix.sh"), prefix], env=env, check=True)
        drive = os.path.join(prefix, "drive_c")
        before = set(walk_files(drive))
        folder = os.path.join(drive, "Program Files", "Мирвета")

        run_windows(env, older, "/S")
        check(os.path.isfile(os.path.join(folder, "old-notes.txt")), "the older version was not installed")
        check([app["DisplayVersion"] for app in ours(env)] == [version_of(older)],
              f"our entries after the older version: {ours(env)}")

        run_windows(env, setup, "/S")
        for f in (PROGRAM_FILE, "Lovehelp.hlp", os.path.join("translations", "qtbase_ru.qm"), "COPYING.txt",
                  "Uninstall.exe"):
            check(os.path.isfile(os.path.join(folder, f)), f"the installer put no {f} into {folder}")
        check(not os.path.exists(os.path.join(folder, "old-notes.txt")), "a file of the older version is left")
        # One shortcut, named as the program is; nothing else of ours in the menu.
        menu = os.path.join(drive, PROGRAMS)
        shortcuts = sorted(f for f in walk_files(menu) if "Мирвета" in f or "ninstall" in f)
        check(shortcuts == ["Мирвета.lnk"], f"the Start menu has {shortcuts}, not one shortcut «Мирвета»")
        apps = ours(env)
        check(len(apps) == 1 and apps[0]["DisplayVersion"] == version, f"our entries after the upgrade: {apps}")
        size = int(apps[0].get("EstimatedSize", "dword:0").split(":")[1], 16)
        on_disk = sum(os.path.getsize(os.path.join(folder, f)) for f in walk_files(folder)) // 1024
        check(abs(size - on_disk) <= on_disk // 10, f"the entry says {size} KiB, the files take {on_disk} KiB")

        refused_while_open(setup, folder, env, prefix)
        refused_when_uninstall_fails(setup, folder, env)

        # The program's server gone first, so that a lasting one can start.
        subprocess.run(["wineserver", "-w"], env=env)
        subprocess.run(["wineserver", "-p"], env=env, check=True)
        whole_program(os.path.join(folder, PROGRAM_FILE), env={"WINEPREFIX": prefix})

        run_windows(env, os.path.join(folder, "Uninstall.exe"), "/S")
        # The uninstaller goes on from a copy of itself and returns at once.
        wait_for("the program's folder to go", lambda: not os.path.exists(folder))
        wait_for("the Start-menu shortcut to go", lambda: not os.path.exists(os.path.join(menu, "Мирвета.lnk")))
        check(not ours(env), f"still among the installed apps: {ours(env)}")
        left = sorted(set(walk_files(drive)) - before)
        check(not left, f"left behind: {left[:5]}")
    finally:
        subprocess.run(["wineserver", "-k"], env=env)
        shutil.rmtree(prefix, ignore_errors=True)


def refused_while_open(setup, folder, env, prefix):
    """The installer stops (exit code 2) while the program is open, and so
    does the uninstaller; neither changes anything. Once the program is
    closed the installer goes on."""
    exe = os.path.join(folder, "mirveta.exe")
    program = Program(exe, env={"WINEPREFIX": prefix})
    try:
        program.window(MAIN, layout("mainwindow"))
        status = windows_status(env, setup, "/S")
        check(status == 2, f"the installer over the open program ended with {status}, not 2")
        # Wine gives back 0 for the uninstaller either way: what it left is the proof.
        windows_status(env, os.path.join(folder, "Uninstall.exe"), "/S",
                       "_?=C:\\" + os.path.relpath(folder, os.path.join(prefix, "drive_c")).replace("/", "\\"))
        check(len(ours(env)) == 1 and os.path.isfile(exe) and os.path.isfile(os.path.join(folder, "Uninstall.exe")),
              "the program, its uninstaller or its entry went while it was open")
    finally:
        program.end()
    run_windows(env, setup, "/S")


def refused_when_uninstall_fails(setup, folder, env):
    """An installed version whose uninstaller fails is not installed over:
    the installer stops (exit code 2) and leaves it as it was. (The entry's
    uninstaller is left a failing one: the journey's last uninstall runs the
    program's own.)"""
    key_name = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\mirveta"
    subprocess.run(["wine", "reg", "add", key_name, "/v", "UninstallString", "/t", "REG_SZ", "/d",
                    r"C:\windows\system32\cmd.exe /c exit 5", "/f", "/reg:64"], env=env, capture_output=True, check=True)
    status = windows_status(env, setup, "/S")
    check(status == 2, f"the installer over a failing uninstaller ended with {status}, not 2")
    check(os.path.isfile(os.path.join(folder, "mirveta.exe")) and len(ours(env)) == 1,
          "the program or its entry went when its uninstaller failed")


def walk_files(top):
    """The files under a folder, but for the users' temporary folders (where
    each Wine keeps them): NSIS's uninstaller runs from a copy of itself
    there, which cannot delete itself while it runs, as with every NSIS
    uninstaller."""
    for folder, _, files in os.walk(top):
        relative = os.path.relpath(folder, top)
        if re.match(r"users/[^/]+/(AppData/Local/)?Temp(/|$)", relative, re.IGNORECASE):
            continue
        for f in files:
            yield os.path.join(relative, f) if relative != "." else f


def windows_status(env, exe, *args):
    return subprocess.run(["wine", exe, *args], env=env, capture_output=True).returncode


def run_windows(env, exe, *args):
    status = windows_status(env, exe, *args)
    check(status == 0, f"{os.path.basename(exe)} {' '.join(args)} ended with {status}")


def ours(env):
    """The entries among the installed apps that bear the program's name."""
    return [app for app in installed_apps(env) if app["DisplayName"] == "Мирвета"]


def installed_apps(env):
    """The installed apps' entries, as Settings lists them: each entry's values
    by name, for the entries with a display name. (The registry is exported
    to a file, in UTF-16: what reg prints to a pipe is in the console's code
    page, which has no Cyrillic letters.)"""
    key_name = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
    with tempfile.TemporaryDirectory() as folder:
        exported = os.path.join(folder, "uninstall.reg")
        subprocess.run(["wine", "reg", "export", key_name, "Z:" + exported.replace("/", "\\"), "/y"], env=env,
                       capture_output=True)
        if not os.path.exists(exported):
            return []
        text = open(exported, "rb").read().decode("utf-16")
    apps = []
    for block in re.split(r"^\[", text, flags=re.MULTILINE)[1:]:
        values = dict(re.findall(r'^"([^"]+)"=("(?:[^"\\]|\\.)*"|\S+)\s*$', block, re.MULTILINE))
        values = {k: v[1:-1] if v.startswith('"') else v for k, v in values.items()}
        if "DisplayName" in values:
            apps.append(values)
    return apps


def windows_path(path):
    """A Linux path as a Windows program names it: on drive Z:."""
    return "Z:" + path.replace("/", "\\")


def told_by(exe):
    """The core's tests and stories, from the Windows build's own program."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "stories.json")
        return stories.from_program(["wine", exe], (windows_path(out), out))


def main():
    if len(sys.argv) < 5 or sys.argv[2] not in ("program", "installer"):
        sys.exit(__doc__)
    source.use_stories(told_by(sys.argv[-1]))
    # A window manager, as on a desktop: it places, frames and focuses. The
    # session's, where it runs one for every test (MIRVETA_WINDOW_MANAGER).
    has_one = os.environ.get("MIRVETA_WINDOW_MANAGER") == "1"
    wm = None if has_one else subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
    journey = whole_program if sys.argv[2] == "program" else installer
    try:
        return 1 if run_table([Row(sys.argv[2])], lambda: journey(*sys.argv[3:-1])) else 0
    finally:
        if wm:
            wm.terminate()
            wm.wait()


if __name__ == "__main__":
    sys.exit(main())
