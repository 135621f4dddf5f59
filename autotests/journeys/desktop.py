"""What the journeys through the Linux program need of a desktop beyond
the X server (harness.py): the running program as a screen reader sees it
over AT-SPI, and Orca's speech."""

import os
import re
import signal
import subprocess
import sys

import pyatspi
from gi.repository import GLib

import harness
from harness import LIMIT, Stuck, mouse_to, screen_pixels
# Keys too, for the scripts that drive the program from here alone.
from harness import key  # noqa: F401

# libatspi's errors (its GLib domain, and the codes for the application
# gone and for a call that failed on the bus): what a journey gets when an
# object went away while it was asked.
ATSPI_ERRORS = "atspi_error"
APPLICATION_GONE, CALL_FAILED = 0, 1


def gone_while_asked(error):
    """Whether a probe's error only means that an AT-SPI object went away
    while it was asked. Anything else is a fault in the journey or the
    program, to be seen at once."""
    return (isinstance(error, GLib.GError) and error.domain == ATSPI_ERRORS
            and error.code in (APPLICATION_GONE, CALL_FAILED))


def wait_for(what, probe, limit=LIMIT):
    """Asks the probe until it gives a true value, which is returned. A false
    value, or an object gone while it was asked, means not yet; any other
    error is raised as it comes."""
    return harness.wait_for(what, probe, limit, not_yet=gone_while_asked)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def has_state(node, state):
    return node.getState().contains(state)


def showing(node):
    return has_state(node, pyatspi.STATE_SHOWING)


def find(root, role, name=None, match=None):
    for node in walk(root):
        if node.getRole() != role:
            continue
        if name is not None and node.name != name:
            continue
        if match is not None and not match(node):
            continue
        return node
    return None


def need(root, role, name=None, match=None):
    """Waits for a control to be there, and on screen."""
    return wait_for(f"{name or 'a control'} on screen",
                    lambda: find(root, role, name, lambda n: showing(n) and (match is None or match(n))))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


# Qt 6.4 gives AT-SPI its controls' places in unscaled pixels; on a scaled
# display (QT_SCALE_FACTOR) they are multiplied out to the screen's.
scale = 1.0


def extents(node):
    """Screen rectangle (x, y, width, height) of a control."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    left, top = round(box.x * scale), round(box.y * scale)
    return left, top, round((box.x + box.width) * scale) - left, round((box.y + box.height) * scale) - top


def press(node):
    """A control's own action, as a screen reader presses it: where no keys
    or mouse can be sent (Wayland)."""
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click", "toggle"):
            action.doAction(i)
            return
    raise Stuck(f"«{node.name}» has nothing to press")


def spot(node):
    """Where a person points at a control: just inside its left end, on a
    link's first letters."""
    x, y, w, h = extents(node)
    return x + min(w // 2, 6), y + h // 2


def mouse_over(node):
    mouse_to(*spot(node))


def click(node):
    harness.click_at(*spot(node))


def ink(node):
    """How many of a control's pixels are navy and how many blue: the cores
    of a link's letters, not their smoothed edges."""
    return harness.navy_and_blue(screen_pixels(*extents(node)))


class Program(harness.Program):
    """One run of the program on this session's display and bus."""

    def __init__(self, path, env=None):
        environment = {
            "QT_QPA_PLATFORM": os.environ.get("JOURNEY_QPA", "xcb"),
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        }
        environment.update(env or {})
        global scale
        scale = float(environment.get("QT_SCALE_FACTOR") or os.environ.get("QT_SCALE_FACTOR") or 1)
        super().__init__([path], environment)
        self.app = wait_for("the program on the accessibility bus", self._find_app)

    def lost_objects(self):
        """Objects a screen reader asked for that the program no longer had."""
        return [line for line in self.said_on_stderr().splitlines()
                if "Could not find accessible" in line or "event for invalid interface" in line]

    def _find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        """Titles of the program's windows on screen."""
        return [w.name for w in self.app if w is not None and showing(w)]

    def window(self, title):
        def probe():
            for w in self.app:
                if w is not None and w.name == title and showing(w):
                    return w
            return None
        return wait_for(f"the window «{title}»", probe)

    def window_like(self, what, match):
        def probe():
            for w in self.app:
                if w is not None and showing(w) and match(w.name):
                    return w
            return None
        return wait_for(what, probe)

    def gone(self, title):
        wait_for(f"the window «{title}» to close", lambda: title not in self.windows())

    def active(self, title):
        """Waits until the window is the active one, so keys reach it."""
        def probe():
            for w in self.app:
                if w is not None and w.name == title and has_state(w, pyatspi.STATE_ACTIVE):
                    return w
            return None
        return wait_for(f"the window «{title}» to be active", probe)

    def focused(self, window):
        for node in walk(window):
            if has_state(node, pyatspi.STATE_FOCUSED):
                return node
        return None

    def focused_name(self, window):
        node = self.focused(window)
        return node.name if node is not None else None


class Orca:
    """Debian's screen reader, logging every phrase it would speak."""

    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?\{|\n)", re.S)

    def __init__(self, log):
        self.log = log
        if os.path.exists(log):
            os.remove(log)
        prefs = os.path.join(os.path.dirname(log), "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        # Orca's debug file is written in blocks; each line is wanted as it
        # is spoken.
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write("import orca.debug\n"
                    "if orca.debug.debugFile:\n"
                    "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        command = ["orca", "--user-prefs", prefs, "--disable", "braille", "--debug-file", log]
        # Orca runs once per user: at its start it looks through /proc for
        # another, and gives up if it finds one (a screen reader in use, or
        # another session's Orca). As root it gets a process namespace of
        # its own, with a /proc that shows only what it starts; its speech
        # server, which it starts, ends with it.
        self.namespaced = os.geteuid() == 0
        if self.namespaced:
            # Propagation left as it is: in a chroot "/" is no mount point to
            # change; unshare makes /proc private before it mounts its own.
            command = ["unshare", "--pid", "--mount-proc", "--propagation", "unchanged", "--kill-child", *command]
        else:
            wait_for("no other Orca of this user to be running (a screen reader in use, or one still ending)",
                     lambda: subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                            stdout=subprocess.DEVNULL).returncode != 0)
        self.output = os.path.join(os.path.dirname(log), "orca.out")
        with open(self.output, "w") as out:
            self.process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT)

        def started():
            if self.process.poll() is not None:
                with open(self.output) as f:
                    raise Stuck(f"Orca ended at its start: {f.read().strip()}")
            return "Screen reader on." in self.spoken()
        wait_for("Orca to start speaking", started)

    def spoken(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return self.SPOKEN.findall(f.read())
        except FileNotFoundError:
            return []

    def heard(self, what, contains):
        return wait_for(f"Orca to say {what}", lambda: any(contains in s for s in self.spoken()))

    def orca_pid(self):
        """Orca's own process: unshare's child in its namespace."""
        if not self.namespaced:
            return self.process.pid
        try:
            with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as f:
                children = f.read().split()
        except FileNotFoundError:
            return None
        return int(children[0]) if children else None

    def stop(self):
        """Asks Orca to end, as a person quits it, and waits until it has;
        killed if it will not. In its namespace what it started ends with it."""
        pid = self.orca_pid()
        if pid is not None:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            self.process.wait(timeout=LIMIT)
        except subprocess.TimeoutExpired:
            # unshare's end takes its child and the whole namespace with it.
            self.process.kill()
            self.process.wait()


if __name__ == "__main__":
    sys.exit("a library for the journeys, not a program")
