#!/usr/bin/python3
"""The page under Orca: Chromium on this session's display (session.sh, with
its sound server, which speech needs to be heard to end), not headless, its
accessibility on, the page alone in an app window (no address bar to catch
keys), served from the loopback address. Every key is a person's, through X
into the window, so that Orca hears it first and does with it what it does
with a person's: its browse-mode keys, Tab and Enter, and in focus mode the
tests' own keys. The DevTools protocol only reads the page. Checked by what
Orca says: its speech log, each phrase with the time Orca spoke it.
Usage: session.sh --sound /usr/bin/python3 weborca.py FOLDER"""

import itertools
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request
import xml.etree.ElementTree as ElementTree
from datetime import datetime

# The work tree stays as it was checked out: no bytecode of the modules beside them.
sys.dont_write_bytecode = True

import browser  # noqa: E402
import harness  # noqa: E402
import source  # noqa: E402
import stories  # noqa: E402
import wsclient  # noqa: E402
from desktop import Orca  # noqa: E402
from harness import LIMIT, Row, Stuck, check, run_table, wait_for  # noqa: E402
from source import CHOICE, LOVE, SOURCE, YES_NO, layout, layout_file  # noqa: E402

FOLDER = sys.argv[1] if len(sys.argv) > 1 else ""
# The core's stories and the page's names (web/contract.h), both written by
# the build beside the page's folder.
if FOLDER:
    source.use_stories(stories.beside(FOLDER))
C = browser.contract(FOLDER) if FOLDER else None


def element(id_):
    """A script's way to an element of the page, by its id."""
    return f"document.getElementById({json.dumps(id_)})"
# A new question or the result is to be heard within this of its key.
PROMPT = 1.0


class Busy:
    """How crowded the cores were while a phrase was awaited: on a busy
    machine every process waits its turn, so a second of work takes longer
    by how many tasks each core had ready to run."""

    def __init__(self):
        self.samples = []

    def sample(self):
        with open("/proc/stat") as f:
            self.samples.extend(int(line.split()[1]) for line in f if line.startswith("procs_running "))

    def allowed(self):
        """PROMPT as the machine could keep it meanwhile."""
        if not self.samples:
            return PROMPT
        # The journey itself is one of those running when it samples.
        others = sum(self.samples) / len(self.samples) - 1
        return PROMPT * max(1.0, others / len(os.sched_getaffinity(0)))


class AppWindow:
    """Chromium showing one page in an app window on this display, with its
    accessibility on for Orca, read over the DevTools protocol and pressed
    through X."""

    # Keys by the names X gives them; Д has a key of its own (key_for_de(),
    # before Orca and Chromium start).
    X_KEYS = {"Enter": "Return", "д": "Cyrillic_de"}

    def __init__(self, address):
        self.profile = tempfile.mkdtemp(prefix="mirveta-chromium.", dir=os.environ.get("JOURNEY_TMP"))
        # No offer to translate a page in Russian: it would speak first.
        os.makedirs(os.path.join(self.profile, "Default"))
        with open(os.path.join(self.profile, "Default", "Preferences"), "w") as f:
            json.dump({"translate": {"enabled": False}, "intl": {"accept_languages": "ru,en-US,en"}}, f)
        arguments = [shutil.which("chromium") or "chromium", "--force-renderer-accessibility", f"--app={address}",
                     "--remote-debugging-port=0", f"--user-data-dir={self.profile}", "--no-first-run",
                     "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--password-store=basic", "--disable-features=Translate,MediaRouter",
                     "--window-position=0,0", "--window-size=1100,980"]
        if os.geteuid() == 0:
            # Chromium will not start as root otherwise. It then shows a bar
            # that warns of the flag and takes the keyboard from the page;
            # --test-type, as test drivers start it, leaves the bar out.
            arguments[1:1] = ["--no-sandbox", "--test-type"]
        self.errors = open(os.path.join(self.profile, "chromium.err"), "w")
        # In a process group of its own, so that its helpers end with it.
        try:
            self.process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=self.errors, start_new_session=True)
        except BaseException:
            # No Chromium to start: nothing of this one is left behind.
            self.errors.close()
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        port_file = os.path.join(self.profile, "DevToolsActivePort")

        def port():
            if self.process.poll() is not None:
                raise Stuck(f"Chromium ended at its start with status {self.process.returncode}")
            lines = open(port_file).read().split("\n") if os.path.exists(port_file) else []
            return lines[0] if len(lines) >= 2 and lines[1] else None
        self.socket = None
        try:
            self.port = wait_for("Chromium's DevTools port", port)
            page = wait_for("the page in Chromium", lambda: next(
                (t for t in self.targets() if t["type"] == "page" and t["url"].startswith(address)), None))
            self.socket = wsclient.connect(page["webSocketDebuggerUrl"], timeout=LIMIT)
        except BaseException:
            self.close()
            raise
        self.ids = itertools.count(1)
        self.xid = None

    def targets(self):
        """Chromium's tabs and windows, and what else it shows."""
        with urllib.request.urlopen(f"http://{browser.LOOPBACK}:{self.port}/json/list", timeout=LIMIT) as reply:
            return json.load(reply)

    def close(self):
        try:
            if self.socket is not None:
                self.socket.close()
        finally:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
            self.errors.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def call(self, method, **params):
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.recv(timeout=LIMIT))
            if reply.get("id") == number:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})

    def js(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise RuntimeError(f"{expression}: {details.get('exception', {}).get('description', details.get('text'))}")
        return result["result"].get("value")

    def wait(self, what, expression):
        """Waits until a script's value on the page is true; returns it. A
        page between two documents is not yet there."""
        return wait_for(what, lambda: self.js(expression),
                        not_yet=lambda error: any(words in str(error) for words in browser.BETWEEN_DOCUMENTS))

    def pages(self):
        return [t["url"] for t in self.targets() if t["type"] == "page"]

    def window(self):
        """The app window's X id, once it is on screen."""
        if self.xid is None:
            found = wait_for("Chromium's window", lambda: harness.xdotool(
                "search", "--onlyvisible", "--pid", str(self.process.pid), check_status=False).split())
            self.xid = found[-1]
        return self.xid

    def press(self, *commands):
        """xdotool's commands (each a list) into the app window, one after
        the other, as a person's keys: Orca hears them first. Gives the time
        they were sent."""
        window = self.window()
        if harness.xdotool("getactivewindow", check_status=False) != window:
            harness.xdotool("windowactivate", "--sync", window)
        # The page itself has the keyboard, not Chromium's frame around it.
        self.wait("the page to have the keyboard", "document.hasFocus()")
        sent = time.time()
        for command in commands:
            harness.xdotool(*command)
        return sent

    def key(self, name):
        """A key, pressed and let go."""
        return self.press(["key", "--clearmodifiers", self.X_KEYS.get(name, name)])

    def orca_key_twice(self, name):
        """Orca's key held (Insert, in Orca's desktop layout) and another
        pressed twice meanwhile, quickly, as a person gives Orca a double
        press."""
        return self.press(["keydown", "Insert"], ["key", name, name], ["keyup", "Insert"])


def key_for_de():
    """A key of the keyboard gives Д, as on a keyboard with both alphabets,
    for xdotool to press as it is: a letter the keyboard lacks it puts on a
    spare key for the moment of the press, and Chromium, reading the
    keyboard again afterwards, finds nothing there. A key that gave
    nothing, so that every letter keeps its own: Orca 48 and 51 grab a
    browse-mode key whose letter has no key as every key at once."""
    free = [line.split()[1] for line in harness.output("xmodmap", "-pke").splitlines()
            if len(line.split()) == 3 and int(line.split()[1]) > 8]
    check(free, "no key of the keyboard is free for Д")
    harness.output("xmodmap", "-e", f"keycode {free[0]} = Cyrillic_de Cyrillic_DE")


# What Orca says, from its speech log: each phrase with the time of day it
# was spoken.

PHRASE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: ?\{.*)?$")


class Phrase:
    def __init__(self, text, clock):
        self.text = text
        self.clock = clock
        self.plain = plain(text)

    @classmethod
    def read(cls, match):
        hours, minutes, seconds, text = match.groups()
        return cls(text, int(hours) * 3600 + int(minutes) * 60 + float(seconds))

    def __repr__(self):
        return f"«{self.text}»"


def plain(text):
    """Text with its spaces and line breaks as single spaces, as Orca says it."""
    return " ".join(text.split())


def clock(moment):
    """A time.time() as Orca's log gives times: seconds since local midnight."""
    now = datetime.fromtimestamp(moment)
    return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


def after(moment, phrase):
    """How long after a moment (time.time()) Orca spoke a phrase; the log's
    clock wraps at midnight."""
    return (phrase.clock - clock(moment)) % 86400


class Speech:
    """Every phrase in Orca's log so far. The log is read on from where it
    was last read: Orca's debugging makes it grow by megabytes."""

    def __init__(self, orca):
        self.log = orca.log
        self.read = 0
        self.rest = b""
        self.phrases = []

    def __call__(self):
        try:
            with open(self.log, "rb") as f:
                f.seek(self.read)
                data = f.read()
        except FileNotFoundError:
            return self.phrases
        self.read += len(data)
        lines = (self.rest + data).split(b"\n")
        self.rest = lines.pop()
        for line in lines:
            match = PHRASE.match(line.decode("utf-8", errors="replace"))
            if match:
                self.phrases.append(Phrase.read(match))
        return self.phrases


class Listener:
    """Orca's phrases from a point on."""

    def __init__(self, speech):
        self.speech = speech
        self.mark()

    def mark(self):
        """From now on."""
        self.start = len(self.speech())

    def heard(self):
        return self.speech()[self.start:]

    def wait(self, what, match, since=None, busy=None, heard=None):
        """The first phrase, spoken after the moment since (a time.time()),
        that match accepts; busy (a Busy) samples the machine meanwhile.
        heard: where the phrases come from (self.heard unless told)."""
        heard = heard or self.heard

        def probe():
            if busy is not None:
                busy.sample()
            return next((p for p in heard() if (since is None or after(since, p) < 43200) and match(p)), None)
        return wait_for(f"Orca to say {what}", probe)

    def controls(self):
        """The phrases heard, each control's name and role as one."""
        return presented(self.heard())

    def control(self, what, since):
        """The first control Orca names after the moment since."""
        return self.wait(what, lambda p: CONTROL.match(p.text), since, heard=self.controls)


def open_page(speech, server):
    """The page in a fresh app window, loaded and summed up by Orca, and
    Orca's reading of it stopped, as a person stops it, with Orca at the
    top of the page."""
    listener = Listener(speech)
    window = AppWindow(server + "/index.html")
    try:
        window.wait("the page's program to start",
                    f"document.documentElement?.hasAttribute({json.dumps(C.attribute.ready)})")
        listener.wait("that the page has loaded", lambda p: p.text.startswith("Finished loading"))
        # Then it sums the page up and begins to read it all, as long as it
        # takes to say. A key stops the reading, and Orca puts the caret (and
        # the focus) where it stopped, a moment later: unless the key was one
        # of its own moves. 1 is: to the heading of level 1, the main
        # window's title, at the top.
        listener.wait("its summary of the page", lambda p: p.text.startswith("Page has "))
        title = plain(window.js(f"{element(C.id.mainTitle)}.textContent"))
        sent = window.key("1")
        listener.wait(f"the main window's title «{title}» after 1", lambda p: title in p.plain, sent)
    except BaseException:
        window.close()
        raise
    return window


def focus_mode(window, speech):
    """Orca's focus mode, to stay until Orca is told otherwise, as a person
    asks for it to type a test's own keys: in browse mode Orca takes 1 for
    a heading's level, and on each new focus (a button) it goes back to
    browse mode by itself. Orca+A toggles the mode; pressed twice it makes
    focus mode sticky. The first press says "Focus mode"; what the second
    says tells whether Orca took the two for one double press."""
    listener = Listener(speech)
    sent = window.orca_key_twice("a")
    said = listener.wait("what mode the second Orca+A put it in",
                         lambda p: p.text in ("Focus mode is sticky.", "Browse mode", "Browse mode is sticky."), sent)
    check(said.text == "Focus mode is sticky.",
          f"Orca+A twice did not make focus mode sticky: Orca said {listener.heard()}")


# Tab in the main window: each control named, in order.

def main_controls():
    """The main window's controls in their order, each by its name and
    what Orca calls its role: the menus' titles, the links, the buttons."""
    texts = layout("mainwindow").texts
    form = ElementTree.parse(layout_file("mainwindow"))
    menus = [w.find("property[@name='title']/string").text.replace("&", "")
             for w in form.iter("widget") if w.get("class") == "QMenu"]
    with open(os.path.join(SOURCE, "core", "links.h"), encoding="utf-8") as f:
        home = re.search(r'homePageCaption = "([^"]+)"', f.read()).group(1)
    # The page's own button, which stops the logo and starts it again.
    with open(os.path.join(SOURCE, "web", "words.h"), encoding="utf-8") as f:
        logo = re.search(r'stopLogo = "([^"]+)"', f.read()).group(1)
    return [*((menu, "push button") for menu in menus), (home, "link"), (texts["testsLink"], "link"),
            (texts["palmistryLink"], "link"), (texts["otherTopicsLink"], "link"), (logo, "toggle button"),
            (texts["loveScaleButton"], "push button"), (texts["multipleChoiceButton"], "push button"),
            (texts["yesNoButton"], "push button"), (texts["quitButton"], "push button")]


# What Orca says of a control that takes the focus: its name, states and
# role, and a toggle's state after it. Each role as Orcas word it: Debian
# 12's calls a button a "push button", later ones a "button". Orca 43 and
# 48 say them in one phrase; 51 says the name in the page's voice and the
# rest in its own, a phrase each.
WORDINGS = {"push button": ("push button", "button"), "toggle button": ("toggle button",), "link": ("link",)}
# The longest first, and the name as short as it can be: "toggle button"
# is no "button".
_ROLES = "|".join(sorted((w for words in WORDINGS.values() for w in words), key=len, reverse=True))
_AFTER = r"(?: (?:not )?pressed)?\.?$"
CONTROL = re.compile(rf".+? ({_ROLES}){_AFTER}")
# A phrase of Orca's own words alone (states, in lower case) with a role.
ROLE_ALONE = re.compile(rf"^(?:[a-z]+ )*?({_ROLES}){_AFTER}")


def presented(phrases):
    """The phrases, a role said alone joined to the name said before it."""
    joined = []
    for p in phrases:
        if joined and ROLE_ALONE.match(p.text) and not CONTROL.match(joined[-1].text):
            joined[-1] = Phrase(f"{joined[-1].text} {p.text}", p.clock)
        else:
            joined.append(p)
    return joined


def said_as(text, role):
    """Whether a phrase names the role, as this Orca or a later one words it."""
    said = CONTROL.match(text)
    return said is not None and said.group(1) in WORDINGS[role]


def tab_through_main(speech, server):
    with open_page(speech, server) as window:
        listener = Listener(speech)
        for name, role in main_controls():
            sent = window.key("Tab")
            said = listener.control(f"a control after Tab toward «{name}»", sent)
            check(said.text.startswith(f"{name} ") and said_as(said.text, role),
                  f"Tab to «{name}» ({role}): Orca said {said}")
            listener.mark()


# Orca's browse mode: B to «Первый тест», then Enter.

def browse_to_first_test(speech, server):
    opener = layout("mainwindow").texts["loveScaleButton"]
    with open_page(speech, server) as window:
        before = window.pages()
        listener = Listener(speech)
        for _ in main_controls():
            sent = window.key("b")
            said = listener.control("the next button after B", sent)
            listener.mark()
            if said.text.startswith(f"{opener} "):
                break
        else:
            raise AssertionError(f"B never came to «{opener}»")
        check(said_as(said.text, "push button"), f"Orca took «{opener}» for something else than a button: {said}")
        sent = window.key("Enter")
        # A test's window is made when it is first opened: none until then.
        window.wait("the love scale test to open", f"{element(C.id.love)}?.hidden === false")
        check(window.js(f"{element(C.id.mainWindow)}.hidden"), "the main window stayed beside the test")
        check(window.pages() == before, f"Enter opened a page: {window.pages()}")
        statement = plain(window.js(f"{element(C.id.love + C.suffix.question)}.textContent"))
        busy = Busy()
        said = listener.wait("the first statement", lambda p: statement in p.plain, sent, busy)
        check(after(sent, said) <= busy.allowed(), f"the first statement came {after(sent, said):.2f} s after Enter "
                                                   f"(allowed on this machine then: {busy.allowed():.2f} s)")


# Each test through by its keys: every statement and the result heard once
# each, in order, each within a second of the key that brought it.

# What the page last gave its live region to say.
ANNOUNCED = f"{element(C.id.announcer)}.textContent" if C else None


def tab_to(window, speech, name, most=len(main_controls())):
    """Tab, passed on in focus mode, until the control named name has the
    focus; each time, as a person does, until Orca has said where it is."""
    listener = Listener(speech)
    for _ in range(most):
        if window.js("document.activeElement.textContent") == name:
            return
        sent = window.key("Tab")
        listener.control("the control Tab came to", sent)
        listener.mark()
    check(window.js("document.activeElement.textContent") == name, f"Tab never came to «{name}»")


def take_test(speech, server, test, keys):
    opener = layout("mainwindow").texts[test.button]
    section = test.id
    shown = (f"{json.dumps([section + C.suffix.heading, section + C.suffix.question])}"
             ".map(id => document.getElementById(id).textContent)")
    with open_page(speech, server) as window:
        focus_mode(window, speech)
        tab_to(window, speech, opener)
        listener = Listener(speech)
        sent = window.key("Enter")
        window.wait(f"the {test.name} test to open", f"{element(section)}?.hidden === false")
        expected = []  # what Orca is to say, when its key was sent, and how long it may take
        story = test.story
        for number, view in enumerate((story.opened, *story.after[:-1]), 1):
            # A later pick of the same question says only which pick it is,
            # as the core has it.
            picked = ", выбор " in view["spoken"]
            said = view["spoken"].rstrip(".") if picked else plain(view["question"])
            busy = Busy()
            listener.wait(view["heading"] + (" (a later pick)" if picked else ""), lambda p: said in p.plain, sent,
                          busy)
            expected.append((said, sent, busy.allowed()))
            before = window.js(ANNOUNCED)
            sent = window.key(keys[(number - 1) % len(keys)])
            window.wait(f"answer {number} to be taken", f"![{json.dumps(before)}, ''].includes({ANNOUNCED})")
        result = plain(story.result["question"])
        window.wait("the result", f"{shown}[0] === {json.dumps(story.result['heading'])}")
        busy = Busy()
        listener.wait("the result", lambda p: result in p.plain, sent, busy)
        expected.append((result, sent, busy.allowed()))
        heard = listener.heard()
        at = -1
        late = []
        for said, sent, allowed in expected:
            hits = [i for i, p in enumerate(heard) if said in p.plain]
            check(len(hits) == 1, f"Orca said «{said[:60]}» {len(hits)} times: {[heard[i] for i in hits]}")
            check(hits[0] > at, f"Orca said «{said[:60]}» out of order")
            at = hits[0]
            if after(sent, heard[at]) > allowed:
                late.append(f"«{said[:40]}» {after(sent, heard[at]):.2f} s, allowed {allowed:.2f} s")
        check(not late, f"heard too long after the key: {late}")


def start_again(speech, server, test):
    """«Пройти заново» by Tab and Enter after the first answer: the first
    statement once more, and once only, as the focus goes back to the first
    answer and the live region says the question."""
    section = test.id
    texts = layout(test.layout).texts
    with open_page(speech, server) as window:
        focus_mode(window, speech)
        tab_to(window, speech, layout("mainwindow").texts[test.button])
        listener = Listener(speech)
        window.key("Enter")
        window.wait(f"the {test.name} test to open", f"{element(section)}?.hidden === false")
        statement = plain(window.js(f"{element(section + C.suffix.question)}.textContent"))
        listener.wait("the first statement", lambda p: statement in p.plain)
        sent = window.key(test.key)
        listener.wait("the second question", lambda p: p.text.startswith("Вопрос 2 "), sent)
        tab_to(window, speech, texts["restartButton"], len(texts))
        listener.mark()
        sent = window.key("Enter")
        heading = json.dumps(section + C.suffix.heading)
        window.wait("the first question again",
                    f"document.getElementById({heading}).textContent.startsWith('Вопрос 1 ')")
        busy = Busy()
        said = listener.wait("the first statement again", lambda p: statement in p.plain, sent, busy)
        # As a person would, the next answer only once the page has said the
        # question: a key sooner cuts its announcement short.
        announced = plain(window.wait("the page to say the first question again",
                                      f"{ANNOUNCED}.startsWith('Вопрос 1 ') && {ANNOUNCED}"))
        listener.wait("the page's words on the first question", lambda p: announced in p.plain, sent)
        # Whatever Orca had to say of the start has been said once the next
        # question is heard.
        again = window.key(test.key)
        listener.wait("the second question again", lambda p: p.text.startswith("Вопрос 2 "), again)
        hits = [p for p in listener.heard() if statement in p.plain]
        check(len(hits) == 1, f"after «{texts['restartButton']}» Orca said the first statement {len(hits)} times: "
                              f"{hits}")
        check(after(sent, said) <= busy.allowed(), f"the first statement came {after(sent, said):.2f} s after Enter "
                                                   f"(allowed on this machine then: {busy.allowed():.2f} s)")


def told(speech, journey):
    """A journey that, when it fails, shows what Orca said meanwhile."""
    def run(**arguments):
        listener = Listener(speech)
        try:
            journey(speech, **arguments)
        except Exception:
            print("Orca said:\n" + "\n".join(f"    {p.text}" for p in listener.heard()[-25:]), flush=True)
            raise
    return run


def journeys(speech, server):
    failures = run_table([Row("Tab in the main window: Orca names each control in order", server=server)],
                         told(speech, tab_through_main))
    failures += run_table([Row("browse mode: B to «Первый тест», Enter opens the love scale test and its first "
                               "statement is heard", server=server)], told(speech, browse_to_first_test))
    rows = [Row(f"{test.name} by «{'», «'.join(keys)}»: every statement and the result heard once, in order, "
                f"within {PROMPT:.0f} s of its key", server=server, test=test, keys=keys)
            for test, keys in ((LOVE, ["1"]), (YES_NO, ["1", "д"]), (CHOICE, ["1"]))]
    failures += run_table(rows, told(speech, take_test))
    rows = [Row(f"{test.name}: «{layout(test.layout).texts['restartButton']}» by Enter, the first statement heard "
                f"once again", server=server, test=test) for test in (LOVE, CHOICE)]
    return failures + run_table(rows, told(speech, start_again))


if __name__ == "__main__":
    if not os.path.isfile(os.path.join(FOLDER, "index.html")):
        sys.exit(f"usage: weborca.py FOLDER (the web build's folder); no index.html in «{FOLDER}»")
    key_for_de()
    with browser.Server(FOLDER) as server:
        orca = Orca(os.path.join(os.environ.get("JOURNEY_TMP") or tempfile.mkdtemp(), "orca.log"))
        try:
            failed = journeys(Speech(orca), server.origin)
        except Stuck as stuck:
            print(f"STUCK {stuck}")
            failed = 1
        finally:
            orca.stop()
    sys.exit(1 if failed else 0)
