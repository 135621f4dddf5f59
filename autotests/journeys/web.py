"""The journey through the web build's page in headless Chromium (DevTools
protocol), headless Firefox ESR (WebDriver BiDi) and, on the journeys' own X
server, WebKitGTK (classic WebDriver; the rows tried in it): the folder served as
static files from this machine, a new server (a new origin) for every row.
Each test to its result by keys, clicks and a phone's taps; help and About
and back to where one was; a link in a new tab; «Выход» and starting again;
200 % and 400 % zoom and phone sizes with nothing out of reach and the
statement in view; the browser's text larger, letters alone larger and
WCAG 1.4.12's spacing with nothing clipped (textsize.py); Back, Forward and
reload through a test; titles, the logo, Alt keys, the page's own policy
and a host's stricter one; the page without a
network once it has been opened; nothing stored, nothing asked of another
server; a browser without WebAssembly, and a page cut short before its
program, told why; the accessibility audit
(axe-core) in every view, on a phone and a computer.
Every wait is for a condition in the page.
Usage: web.py FOLDER [WORDS]   (WORDS: only the rows whose label has them)"""

import json
import os
import re
import shutil
import signal
import sys
import tempfile
from dataclasses import dataclass

import audit
import browser
import firefox
import harness
import source
import stories
import textsize
import webkit
from harness import Row, check, run_table

FOLDER = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
ONLY = sys.argv[2] if len(sys.argv) > 2 else ""
# Screenshots of failed rows, for whoever reads a failure; never in the tree.
SHOTS = os.path.join(tempfile.gettempdir(), "mirveta-web-journey")

COMPUTER = dict(width=1280, height=800, scale=1, touch=False)
PHONE = dict(width=390, height=844, scale=3, touch=True)
# 200 % zoom on a 1280 × 800 screen: half the CSS pixels, each two device pixels wide.
ZOOMED = dict(width=640, height=400, scale=2, touch=False)
# 400 % zoom on it, and a phone turned sideways.
ZOOMED_400 = dict(width=320, height=200, scale=4, touch=False)
TURNED = dict(width=844, height=390, scale=3, touch=True)


@dataclass(frozen=True)
class Test:
    """A test as the journeys find it in the page, from the core's stories."""
    id: str             # the view's id in the page, and its elements' prefix
    questions: int
    topic: int          # its help topic
    prefix: str         # the question panel's words before the number


def tests_of(folder):
    """The tests and stories the build wrote beside the page's folder."""
    if not folder:
        return [], []
    tests, told = stories.beside(folder)
    names = browser.contract(folder).id
    if set(tests.questions) != {names.love, names.choice, names.yesNo}:
        sys.exit(f"web.py: the core's tests {sorted(tests.questions)} are not the page's windows")
    first = {s.test: s.opened for s in told}
    return [Test(t, tests.questions[t], tests.help_topics[t], first[t]["questionPanel"].removesuffix("1"))
            for t in tests.questions], (tests, told)


# The core's tests (their questions, keys and help topics) and its stories.
TESTS, (CORE, STORIES) = tests_of(FOLDER) if FOLDER else ([], (None, []))
LOVE, CHOICE, YES_NO = TESTS if TESTS else (None, None, None)


def story(test, kind="result", index=0):
    return [s for s in STORIES if s.test == test.id and s.kind == kind][index]


ENDED = '"Мирвета" завершила работу.'
# The page's names (web/contract.h), as the build wrote them beside its folder.
C = browser.contract(FOLDER) if FOLDER else None


def part(window, suffix):
    """The id of a window's element: the window's id and the suffix's name (C.suffix)."""
    return window + getattr(C.suffix, suffix)


LINKS = {"homeLink": "http://velkardo.example/", "testsLink": "http://www.velkardo.example/tests/",
         "palmistryLink": "http://www.velkardo.example/palmistry/",
         "otherLink": "http://www.velkardo.example/other/"}

# What the journey asks of the page, put before each script.
HELPERS = (f"const C = {json.dumps(C, default=vars)};" if C else "") + r"""
const announcer = C.id.announcer;
const $ = (id) => document.getElementById(id);
const text = (id) => $(id) ? $(id).textContent : null;
const shown = (e) => !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
const named = (e) => e.id || e.textContent.trim().slice(0, 40) || e.getAttribute('aria-label') || e.tagName;
// The view a person has before them: an open dialog, or the windows shown.
const view = () => {
    const dialog = document.querySelector('dialog[open]');
    return dialog ? [dialog] : Array.from(document.querySelectorAll('main > section')).filter(shown);
};
const controls = () => view().flatMap(v => Array.from(v.querySelectorAll(
    'button, a[href], input, select, textarea, [role=menuitem]'))).filter(shown);
// Where to press a control: its middle, once scrolled into view, and
// whether a press there reaches it.
const spot = (e) => {
    if (!shown(e)) return null;
    e.scrollIntoView({block: 'nearest', inline: 'nearest'});
    // A link broken over two lines is pressed on its first line.
    const r = e.getClientRects()[0], box = e.getBoundingClientRect();
    const x = r.left + r.width / 2, y = r.top + r.height / 2;
    const hit = document.elementFromPoint(x, y);
    return {x, y, left: box.left, right: box.right, width: box.width, height: box.height,
            reached: !!hit && (hit === e || e.contains(hit)), hit: hit ? named(hit) : null};
};
// What keeps a person from a control in this view: the page wider than
// the window, a control outside it or under another, two on each other.
const reach = () => {
    const problems = [];
    const wide = document.scrollingElement.scrollWidth;
    if (wide > innerWidth) problems.push(`the page scrolls sideways (${wide} > ${innerWidth} px)`);
    const list = controls();
    // Each line of a link broken over lines is a box of its own.
    const boxes = list.map(e => Array.from(e.getClientRects()));
    const over = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5
        && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
    for (let i = 0; i < list.length; ++i)
        for (let j = i + 1; j < list.length; ++j)
            if (boxes[i].some(a => boxes[j].some(b => over(a, b))))
                problems.push(`${named(list[i])} and ${named(list[j])} overlap`);
    for (const e of list) {
        const s = spot(e);
        if (s.left < -0.5 || s.right > innerWidth + 0.5)
            problems.push(`${named(e)} is outside the window (${Math.round(s.left)}–${Math.round(s.right)} px)`);
        else if (!s.reached) problems.push(`${named(e)} is under ${s.hit}`);
    }
    return problems;
};
// A test's state as its window shows it.
const state = (id) => ({
    shown: shown($(id)), heading: text(id + C.suffix.heading), number: text(id + C.suffix.number),
    points: text(id + C.suffix.points), question: text(id + C.suffix.question), lower: text(id + C.suffix.lower),
    said: text(announcer), focus: document.activeElement ? document.activeElement.id : null,
    answers: Array.from(document.querySelectorAll('#' + id + ' .' + C.className.answer)).map(b => b.disabled),
    result: $(id + C.suffix.resultPanel) ? shown($(id + C.suffix.resultPanel)) : null,
});
// The same as the core's view of a run has it (journeys/stories.py).
const seen = (id) => {
    const within = (className) => Array.from(document.querySelectorAll('#' + id + ' .' + className));
    const panels = Array.from(document.querySelectorAll('#' + id + ' .' + C.className.statusBar + ' span'))
        .map(e => e.textContent);
    const options = within(C.className.option).map(e => e.textContent);
    const v = {
        heading: text(id + C.suffix.heading), question: text(id + C.suffix.question),
        finished: $(id + C.suffix.question).classList.contains(C.className.navy),
        totalPanel: panels[0], questionPanel: panels[1], pointsPanel: panels[2] || null,
        enabled: within(C.className.answer).map(b => !b.disabled),
        spoken: text(announcer), title: document.title,
    };
    if ($(id + C.suffix.lower)) v.lower = text(id + C.suffix.lower);
    if ($(id + C.suffix.resultPanel)) v.resultPanel = shown($(id + C.suffix.resultPanel));
    if (options.length) v.options = options;
    return v;
};
"""


class Visit:
    """One visit to the page in a browser: a server of its own (a new
    origin), the viewport, the page opened and its program ready. A row
    that fails leaves a screenshot in SHOTS."""

    def __init__(self, engine, label, size=COMPUTER):
        self.browser = engine
        self.label = label
        self.server = browser.Server(FOLDER)
        self.heard = len(engine.requests)
        self.logged = len(engine.log)
        try:
            # The size first, so that the page never shows at another.
            self.browser.viewport(**size)
            self.browser.open(self.server.origin + "/index.html")
            self.ready()
            self.wait("the window's size", f"innerWidth === {size['width']} && innerHeight === {size['height']}")
        except BaseException:
            self.server.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        try:
            if kind is not None:
                os.makedirs(SHOTS, exist_ok=True)
                name = re.sub(r"[^\w]+", "-", self.label, flags=re.ASCII).strip("-")
                self.browser.screenshot(os.path.join(SHOTS, name[:120] + ".png"))
        except Exception:
            pass  # a browser gone takes no screenshot
        finally:
            self.server.close()
            try:
                self.browser.open("about:blank")
            except Exception:
                pass

    def js(self, body):
        return self.browser.evaluate(f"(() => {{ {HELPERS}\n return ({body}); }})()")

    def wait(self, what, body):
        """Waits until a script's value is true; a script that finds no
        element yet (and so reads a property of null) is not yet true."""
        return self.browser.wait(what, f"(() => {{ {HELPERS}\n try {{ return ({body}); }}"
                                       " catch (e) { if (e instanceof TypeError) return null; throw e; } })()")

    def ready(self):
        self.wait("the page's program", "document.documentElement.hasAttribute(C.attribute.ready)"
                  " && shown($(C.id.mainWindow))")
        # And on the screen: a press goes where the browser last drew the
        # page, which a busy machine may not have done yet.
        self.browser.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")

    def size(self, width, height, scale, touch):
        self.browser.viewport(width, height, scale, touch)
        self.wait(f"a {width}×{height} window", f"innerWidth === {width} && innerHeight === {height}")

    def press(self, element, way):
        """Presses a control, by element id or CSS selector, as a person
        would: a click, or a tap on a phone."""
        selector = element if element[0] in "#[." else "#" + element
        spot = self.wait(f"«{element}» on the page", f"spot(document.querySelector({json.dumps(selector)}))")
        check(spot["reached"], f"«{element}» cannot be pressed: {spot['hit']} is over it")
        (self.browser.tap if way == "taps" else self.browser.click)(spot["x"], spot["y"])


def way_of(touch):
    return "taps" if touch else "clicks"


def open_test(visit, test, way="clicks"):
    visit.press(opener(test.id), way)
    state = f"state({json.dumps(test.id)})"
    s = visit.wait(f"the test «{test.id}»", f"{state}.shown && !shown($(C.id.mainWindow)) && {state}")
    check(s["focus"] == part(test.id, "answer") + "1", f"{test.id} opened with the focus on «{s['focus']}»")
    return s


def opener(test):
    """The main window's button that opens a test."""
    return {C.id.love: C.id.openLove, C.id.choice: C.id.openChoice, C.id.yesNo: C.id.openYesNo}[test]


class Page:
    """The page as a story's driver (journeys/stories.py): presses by keys,
    clicks or taps, and what the test window shows."""

    def __init__(self, visit, way):
        self.visit = visit
        self.way = way
        self.pressing = "clicks" if way == "keys" else way
        self.turn = 0

    not_yet = staticmethod(browser.not_yet)

    def open(self, test):
        self.visit.press(opener(test), self.pressing)

    def answer(self, test, code):
        if self.way == "keys":
            self.visit.browser.key(stories.key_for(CORE, test, code))
        else:
            self.visit.press(part(test, "answer") + str(code), self.way)

    def restart(self, test):
        self.visit.press(part(test, "restart"), self.pressing)

    def leave(self, test):
        self.visit.press(part(test, "leave"), self.pressing)
        self.visit.wait("the main window again", f"shown($(C.id.mainWindow)) && !shown($({json.dumps(test)}))")

    def seen(self, test):
        return self.visit.js(f"seen({json.dumps(test)})")


def answer(visit, test, way, code):
    Page(visit, way).answer(test.id, code)


def answered(visit, test, told, step):
    """Waits for the window to show what the story says follows its step
    (1 = the first)."""
    stories.wait_seen(Page(visit, "clicks"), told, told.after[step - 1], f"step {step}", answered=True)


def take(visit, told, way):
    """A story told in the open test, by keys, clicks or taps; then what
    the result alone asks of the page: the focus on the result's heading,
    and no answer taken there."""
    stories.tell(told, Page(visit, way), opened=False)
    test = told.test
    s = visit.js(f"state({json.dumps(test)})")
    if told.result["finished"]:
        check(s["focus"] == part(test, "heading"), f"{test}: the focus at the result is on «{s['focus']}»")
        if way == "keys":
            visit.browser.key(stories.key_for(CORE, test, 1))
            after = visit.js(f"state({json.dumps(test)})")
            same = ("heading", "number", "points", "question", "lower", "answers", "result")
            check(all(after[k] == s[k] for k in same), f"{test}: a key at the result changed the window: {after}")
    return s


# Each test to its result.

# Every press as the page hears it: the pointer's kind, and the clicks.
LISTEN = """(() => { window.journeyHeard = {pointers: [], clicks: 0};
    document.addEventListener('pointerdown', e => journeyHeard.pointers.push(e.pointerType), true);
    document.addEventListener('click', () => ++journeyHeard.clicks, true);
    return true; })()"""


def test_to_result(engine, label, told, way):
    test = next(t for t in TESTS if t.id == told.test)
    with Visit(engine, label, PHONE if way == "taps" else COMPUTER) as visit:
        open_test(visit, test, "taps" if way == "taps" else "clicks")
        visit.browser.evaluate(LISTEN)
        take(visit, told, way)
        if way != "keys":
            # A press is one click, and a tap a touch (no mouse after it).
            heard = visit.js("journeyHeard")
            presses = len(told.steps)
            kind = "touch" if way == "taps" else "mouse"
            check(heard["clicks"] == presses, f"{presses} {way} made {heard['clicks']} clicks")
            check(heard["pointers"] == [kind] * presses, f"{presses} {way} came as {heard['pointers']}")


# A test window comes drawn as a new run shows it; opened again after it was
# left at a later question, the view draws it anew: both the same, but for
# the points panel, which keeps the points before the last answer until the
# next one, as restarting does.

def opened_again(engine, label, test):
    window = f"$({json.dumps(test.id)}).outerHTML"
    with Visit(engine, label) as visit:
        open_test(visit, test)
        first = visit.js(window)
        told = story(test)
        answer(visit, test, "clicks", told.steps[0])
        answered(visit, test, told, 1)
        Page(visit, "clicks").leave(test.id)
        open_test(visit, test)
        again = visit.js(window)
        kept = visit.js(f"text({json.dumps(part(test.id, 'points'))})")
        wanted = told.after[0]["pointsPanel"]
        check(kept == wanted, f"{test.id} opened again: the points panel says «{kept}», not «{wanted}»")
        empty = f'id="{part(test.id, "points")}"'
        at = again.index(empty)
        at = again.index(">", at) + 1
        check(again[at:].startswith(kept), f"{test.id}: the points panel is not where it was")
        again = again[:at] + again[at + len(kept):]
        check(again == first, f"{test.id} opened again differs from its first opening:\n{first}\n{again}")


# Help from a test and from the main window.

def help_and_back(engine, label, test, by):
    with Visit(engine, label) as visit:
        if test is None:
            visit.press(C.id.openLove, "clicks")
            visit.press(part(C.id.love, "leave"), "clicks")
            visit.wait("the main window again",
                       "shown($(C.id.mainWindow)) && document.activeElement.id === C.id.openLove")
            focus, topic = C.id.openLove, 100
        else:
            open_test(visit, test)
            told = story(test)
            answer(visit, test, "keys", told.steps[0])
            answered(visit, test, told, 1)
            focus = part(test.id, "answer") + "1" if by == "F1" else part(test.id, "help")
            topic = test.topic
        if by == "F1":
            visit.browser.key("F1")
        else:
            visit.press(part(test.id, "help"), "clicks")
        shown = visit.wait(f"help at topic {topic}", "$(C.id.help).open && Array.from(document.querySelectorAll("
                           "'#' + C.id.help + ' article')).filter(shown).map(a => a.id).join()")
        article = f"{C.prefix.topic}{topic}"
        check(shown == article, f"help opened at «{shown}», not {article}")
        check(visit.js("$(C.id.help).matches(':modal')"), "help is not modal")
        check(visit.js("document.activeElement.closest('#' + C.id.help) !== null"), "the focus is not in help")
        visit.browser.key("Escape")
        visit.wait("help to close", "!$(C.id.help).open")
        now = visit.js("document.activeElement.id")
        check(now == focus, f"after help the focus is on «{now}», not «{focus}»")
        if test is not None:
            answered(visit, test, told, 1)  # as help left it
            answer(visit, test, "keys", told.steps[1])
            answered(visit, test, told, 2)


# About (and help) from the menu «?».

def from_menu(engine, label, item, dialog, inside, button, words):
    """A dialog from an item of the menu «?»: modal, the focus in it, its
    button closes it, and the focus is back on the menu it came from."""
    with Visit(engine, label) as visit:
        visit.press(MENU_BUTTON, "clicks")
        visit.press(f"#{C.id.helpMenu} [{C.attribute.action}={item}]", "clicks")
        visit.wait(f"«{dialog}» open", f"$({json.dumps(dialog)}).open")
        check(visit.js(f"$({json.dumps(dialog)}).matches(':modal')"), f"«{dialog}» is not modal")
        now = visit.js("document.activeElement.id")
        check(now == inside, f"the focus in «{dialog}» is on «{now}», not «{inside}»")
        said = visit.js(f"text({json.dumps(button)})")
        check(said == words, f"«{dialog}»'s button says «{said}», not «{words}»")
        # The tab is named after the dialog, and after the main window again once it closes.
        title = visit.js("document.title")
        wanted = visit.js("text(C.id.helpTitle)") if dialog == C.id.help else \
            f"{source.layout('aboutwindow').title.rstrip('.')} — {CORE.title}"
        check(title == wanted, f"with «{dialog}» open the page is titled «{title}», not «{wanted}»")
        visit.press(button, "clicks")
        visit.wait(f"«{dialog}» to close", f"!$({json.dumps(dialog)}).open && $(C.id.helpMenu).hidden && "
                   f"document.title === {json.dumps(CORE.title)}")
        now = visit.js("document.activeElement.id")
        check(now == MENU_BUTTON, f"after «{dialog}» the focus is on «{now or 'the page itself'}», "
              "not on the menu «?» it was opened from")


# The menu «?»'s title.
MENU_BUTTON = C.id.helpMenu + C.suffix.menuButton if C else None


# The links: new tabs with their addresses, telling the site nothing.

def links(engine, label):
    with Visit(engine, label) as visit:
        for name, address in LINKS.items():
            link = getattr(C.id, name)
            element = f"$({json.dumps(link)})"
            attributes = visit.js(f"[{element}.href, {element}.target, {element}.rel]")
            check(attributes[0] == address, f"«{link}» leads to {attributes[0]}, not {address}")
            check(attributes[1] == "_blank", f"«{link}» opens in «{attributes[1]}», not a new tab")
            check("noopener" in attributes[2].split(), f"«{link}» has rel «{attributes[2]}», no noopener")
        visit.press(C.id.homeLink, "clicks")
        opened = visit.browser.opened()
        check(opened == LINKS["homeLink"], f"the link opened {opened}, not {LINKS['homeLink']}")
        check(visit.js("shown($(C.id.mainWindow)) && location.pathname") == "/index.html",
              "the page itself went away")


# «Выход», and starting again.

def quit_and_again(engine, label, test):
    with Visit(engine, label) as visit:
        if test is None:
            visit.press(C.id.quit, "clicks")
        else:
            open_test(visit, test)
            visit.press(part(test.id, "quit"), "clicks")
        said = visit.wait("the page to say the program has ended", "shown($(C.id.ended)) && text(C.id.ended)")
        check(ENDED in said, f"the page said «{said}»")
        title = visit.js("document.title")
        check(title == ENDED.rstrip("."), f"the page after «Выход» is titled «{title}»")
        check(visit.js("!shown($(C.id.mainWindow)) && !document.querySelector('main > section.' + C.className.test"
                       " + ':not([hidden])')"),
              "a window is still there")
        check(visit.js("document.activeElement.id") == C.id.startAgain, "the focus is not on «Запустить снова»")
        visit.press(C.id.startAgain, "clicks")
        visit.wait("the main window again", "shown($(C.id.mainWindow)) && !shown($(C.id.ended))")
        open_test(visit, LOVE)
        take(visit, story(LOVE), "keys")


# 200 % zoom and phone sizes: every view, every control within reach.

def views(visit, way, each):
    """Walks through every view by presses, calling each(name) in each:
    the main window, each test at a statement and at its result, help,
    About, the page once ended."""
    each("the main window")
    for test in TESTS:
        open_test(visit, test, way)
        each(f"«{test.id}» at a statement")
        take(visit, story(test), "keys")
        each(f"«{test.id}» at its result")
        visit.press(part(test.id, "leave"), way)
        visit.wait("the main window", "shown($(C.id.mainWindow))")
    visit.browser.key("F1")
    visit.wait("help", "$(C.id.help).open")
    each("help")
    visit.press(C.id.helpClose, way)
    visit.press(MENU_BUTTON, way)
    visit.press(f"#{C.id.helpMenu} [{C.attribute.action}={C.action.about}]", way)
    visit.wait("About", "$(C.id.about).open")
    each("About")
    visit.press(C.id.aboutOk, way)
    visit.press(C.id.quit, way)
    visit.wait("the end", "shown($(C.id.ended))")
    each("the end")


def zoomed(engine, label):
    problems = []
    with Visit(engine, label, ZOOMED) as visit:
        views(visit, "clicks", lambda where: problems.extend(f"{where}: {p}" for p in visit.js("reach()")))
    check(not problems, "; ".join(problems))


PHONE_CHECK = """(() => {
    const problems = reach();
    const test = view().find(v => v.classList.contains('test'));
    if (test) {
        const size = parseFloat(getComputedStyle($(test.id + C.suffix.question)).fontSize);
        if (size < 16) problems.push(`the statement's letters are ${size} px`);
    }
    const small = controls().filter(e => e.matches('button') || (e.matches('a') && e.closest('#main')))
        .map(e => [e, e.getBoundingClientRect()]).filter(([e, r]) => r.width < 43.99 || r.height < 43.99);
    for (const [e, r] of small)
        problems.push(`${named(e)} is ${Math.round(r.width)}×${Math.round(r.height)} px`);
    return problems;
})()"""


def phone(engine, label, width, height):
    problems = []
    size = dict(width=width, height=height, scale=3, touch=True)
    with Visit(engine, label, size) as visit:
        views(visit, "taps", lambda where: problems.extend(f"{where}: {p}" for p in visit.js(PHONE_CHECK)))
        check(not problems, "; ".join(problems))
        # Turned sideways and back in the middle of a test: the page reflows.
        visit.press(C.id.startAgain, "taps")
        open_test(visit, CHOICE, "taps")
        told = story(CHOICE)
        answer(visit, CHOICE, "taps", told.steps[0])
        answered(visit, CHOICE, told, 1)
        for turned in (dict(size, width=height, height=width), size):
            visit.size(**turned)
            answered(visit, CHOICE, told, 1)  # as it was
            problems = [f"{turned['width']}×{turned['height']}: {p}" for p in visit.js("reach()")]
            check(not problems, "; ".join(problems))
        answer(visit, CHOICE, "taps", told.steps[1])
        answered(visit, CHOICE, told, 2)


# Without a network, once opened.

def offline(engine, label):
    with Visit(engine, label) as visit:
        visit.wait("the offline worker in charge of the page", "navigator.serviceWorker.controller !== null")
        # The page itself (its style and program inline) is kept as the folder's address.
        wanted = ["", "logo.gif", "icon-32.png"]
        kept = visit.wait("the page's files kept", "caches.keys().then(names => Promise.all(names.map(n => "
                          "caches.open(n).then(c => c.keys())))).then(lists => lists.flat().map(r => r.url))"
                          f".then(urls => {json.dumps(wanted)}.every(f => urls.some(u => u.endsWith('/' + f)))"
                          " && urls)")
        check(all(u.startswith(visit.server.origin + "/") for u in kept), f"the cache keeps other files: {kept}")
        # Every other file of the folder opens as itself, the licence too.
        visit.browser.open(visit.server.origin + "/licences/COPYING.txt")
        visit.wait("the licence, through the worker", "navigator.serviceWorker.controller !== null && "
                   "document.contentType === 'text/plain' && document.body.textContent.includes('GNU GENERAL PUBLIC')")
        visit.browser.open(visit.server.origin + "/index.html")
        visit.ready()
        visit.server.close()
        visit.browser.reload()
        visit.wait("the page again, from the worker",
                   "document.readyState === 'complete' && performance.getEntriesByType('navigation')[0].type === "
                   "'reload' && document.documentElement.hasAttribute(C.attribute.ready)")
        open_test(visit, YES_NO)
        take(visit, story(YES_NO, index=1), "keys")


# The statement in view at every step, where the window shows little of
# the page: 400 % zoom by keys, a phone turned sideways by taps.

IN_VIEW = """((id) => {
    const box = $(id + C.suffix.question).getBoundingClientRect();
    const height = document.documentElement.clientHeight;
    return box.top >= -0.5 && (box.bottom <= height + 0.5 || box.top <= 1) ? ''
        : `the statement at ${Math.round(box.top)}…${Math.round(box.bottom)} px of a ${height} px view`;
})"""


def statement_in_view(engine, label, size, way):
    problems = []
    with Visit(engine, label, size) as visit:
        for test in TESTS:
            told = story(test)
            open_test(visit, test, "taps" if way == "taps" else "clicks")
            for step in range(len(told.steps) if test is YES_NO else 4):
                where = "opened" if step == 0 else f"after answer {step}"
                problem = visit.js(f"{IN_VIEW}({json.dumps(test.id)})")
                if problem:
                    problems.append(f"{test.id} {where}: {problem}")
                answer(visit, test, way, told.steps[step])
                answered(visit, test, told, step + 1)
            if told.result["finished"]:
                problem = visit.js(f"{IN_VIEW}({json.dumps(test.id)})")
                if problem:
                    problems.append(f"{test.id} at the result: {problem}")
            Page(visit, way).leave(test.id)
    check(not problems, "; ".join(problems))


def statement_in_view_larger(engine, label):
    """The same on a phone, with the browser's text at twice its size."""
    if engine.name == browser.Browser.name:
        engine.call("Page.setFontSizes", fontSizes={"standard": 32})
        try:
            statement_in_view(engine, label, PHONE, "taps")
        finally:
            engine.call("Page.setFontSizes", fontSizes={"standard": 16})
    else:
        # The page is Russian: Firefox sizes it by its Cyrillic fonts' setting.
        with firefox.Browser(**COMPUTER, preferences={"font.size.variable.x-cyrillic": 32,
                                                      "font.size.variable.x-western": 32}) as own:
            statement_in_view(own, label, PHONE, "taps")


# Back, Forward and reload as pages do: each answer an entry of the tab's
# history, the run kept in the entry.

def history(engine, label, test):
    told = story(test)
    with Visit(engine, label) as visit:
        page = Page(visit, "keys")
        open_test(visit, test)
        for step in (1, 2, 3):
            answer(visit, test, "keys", told.steps[step - 1])
            answered(visit, test, told, step)
        entries = visit.js("history.length")
        for step in (2, 1):
            visit.browser.go(-1)
            answered(visit, test, told, step)
        visit.browser.go(-1)
        stories.wait_seen(page, told, told.opened, "Back to the first question")
        visit.browser.go(-1)
        visit.wait("the main window after Back from the first question",
                   f"shown($(C.id.mainWindow)) && !shown($({json.dumps(test.id)})) && location.pathname === "
                   "'/index.html' && document.title === " + json.dumps(CORE.title))
        visit.browser.go(+1)
        stories.wait_seen(page, told, told.opened, "Forward to the first question")
        visit.browser.go(+1)
        answered(visit, test, told, 1)
        # A new answer after Back replaces what lay ahead.
        answer(visit, test, "keys", told.steps[1])
        answered(visit, test, told, 2)
        now = visit.js("history.length")
        check(now == entries - 1, f"after Back and a new answer the tab has {now} entries, not {entries - 1}")
        # A reload comes back at the same statement, with the same run.
        visit.browser.reload()
        visit.wait("the page again", "performance.getEntriesByType('navigation')[0].type === 'reload' && "
                   "document.documentElement.hasAttribute(C.attribute.ready)")
        answered(visit, test, told, 2)
        stored = visit.js("[document.cookie, localStorage.length, sessionStorage.length]")
        check(stored == ["", 0, 0], f"the page stored something: {stored}")


# The logo stands still where the system asks for less motion, and its
# button stops it and starts it again.

LOGO = "[$(C.id.logo).currentSrc.split('/').pop(), $(C.id.logoToggle).getAttribute('aria-pressed')]"


def logo_moves(visit, label, still):
    visit.ready()
    for moving in ([not still, True, False] if still else [True, False, True]):
        shown = visit.wait("the logo", f"$(C.id.logo).complete && {LOGO}")
        wanted = ["logo.gif", "false"] if moving else ["logo-still.png", "true"]
        check(shown == wanted, f"{label}: the logo is {shown}, not {wanted}")
        visit.press(C.id.logoToggle, "clicks")
        visit.wait("the logo to change", f"JSON.stringify({LOGO}) !== {json.dumps(json.dumps(shown, separators=(',', ':')))}")


def logo(engine, label, still):
    if not still:
        with Visit(engine, label) as visit:
            logo_moves(visit, label, False)
    elif hasattr(engine, "still"):
        engine.still(True)
        try:
            with Visit(engine, label) as visit:
                logo_moves(visit, label, True)
        finally:
            engine.still(False)
    else:
        with firefox.Browser(**COMPUTER, preferences={"ui.prefersReducedMotion": 1}) as own:
            with Visit(own, label) as visit:
                logo_moves(visit, label, True)


# The page's own Content-Security-Policy: strict (hashes, no 'unsafe-inline'
# for its scripts), nothing it refuses while a test is taken; under a
# host's stricter one the page says why it cannot start.

VIOLATIONS = """(() => { window.journeyViolations = [];
    document.addEventListener('securitypolicyviolation',
        e => journeyViolations.push(`${e.effectiveDirective} refused ${e.blockedURI || 'inline'}`));
    return true; })()"""


def policy(engine, label):
    with Visit(engine, label) as visit:
        meta = visit.js("document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        directives = dict(d.strip().split(" ", 1) for d in meta.split(";"))
        check("'unsafe-inline'" not in meta and "'sha256-" in directives["script-src"]
              and "'wasm-unsafe-eval'" in directives["script-src"] and directives["default-src"] == "'none'",
              f"the page's policy is not strict: {meta}")
        visit.browser.evaluate(VIOLATIONS)
        for test in TESTS:
            open_test(visit, test)
            take(visit, story(test), "keys")
            Page(visit, "clicks").leave(test.id)
        visit.browser.key("F1")
        visit.wait("help", "$(C.id.help).open")
        visit.press(C.id.helpClose, "clicks")
        refused = visit.js("journeyViolations")
        check(not refused, f"the page's policy refused: {refused}")


def stricter_host(engine, label):
    host = {"Content-Security-Policy": "default-src 'self'"}
    with browser.Server(FOLDER, headers=host) as server:
        engine.open(server.origin + "/index.html")
        said = engine.wait("the page to say why it cannot start", f"(() => {{ const p = document.getElementById("
                           f"{json.dumps(C.id.problem)}); return p && p.getClientRects().length > 0 && "
                           "document.readyState === 'complete' && p.textContent; })()")
        check("сценарии" in said, f"under the host's policy the page said «{said}»")


# Alt and a caption's marked letter, as on the desktop.

def access_keys(engine, label):
    with Visit(engine, label) as visit:
        for letter, menu in (("м", C.id.testsMenu), ("?", C.id.helpMenu)):
            visit.browser.alt_key(letter)
            visit.wait(f"the menu by Alt+{letter}", f"!$({json.dumps(menu)}).hidden && "
                       f"document.activeElement.closest('#' + {json.dumps(menu)}) !== null")
            visit.browser.key("Escape")
            visit.wait("the menu closed", f"$({json.dumps(menu)}).hidden && document.activeElement.id === "
                       + json.dumps(menu + C.suffix.menuButton))
        visit.browser.key("F1")
        visit.wait("help", "$(C.id.help).open")
        visit.browser.alt_key("з")
        visit.wait("help closed by Alt+З", "!$(C.id.help).open")


# Nothing stored, nothing asked of another server.

def nothing_kept(engine, label):
    own = {"/" + name for name in os.listdir(FOLDER)} | {"/"}
    with Visit(engine, label) as visit:
        open_test(visit, CHOICE)
        take(visit, story(CHOICE, index=1), "keys")
        visit.press(part(C.id.choice, "leave"), "clicks")
        stored = visit.js("(async () => [document.cookie, localStorage.length, sessionStorage.length, "
                          "indexedDB.databases ? (await indexedDB.databases()).length : 0])()")
        check(stored == ["", 0, 0, 0], f"the page stored something (cookies, local, session, databases): {stored}")
        visit.browser.pump()
        others = [r for r in visit.browser.requests[visit.heard:] if not r.startswith(visit.server.origin + "/")
                  and not r.startswith(("data:", "blob:", "about:"))]
        check(not others, f"the page asked other servers: {others}")
        strange = [path for path in visit.server.asked if path.split("?")[0] not in own]
        check(not strange, f"the page asked for what is not its own: {strange}")
        failed = [line for _, line in visit.browser.log[visit.logged:] if line.startswith("exception")]
        check(not failed, f"the page's scripts failed: {failed}")


# A browser without WebAssembly, or a page that came only in part.

def says_why(make, folder=FOLDER):
    with browser.Server(folder) as server, make() as engine:
        engine.open(server.origin + "/index.html")
        said = engine.wait("the page to say why it cannot start",
                           f"(() => {{ const p = document.getElementById({json.dumps(C.id.problem)});"
                           " return p && p.getClientRects().length > 0 && p.textContent; })()")
        check("WebAssembly" in said and re.search("[а-я]{4}", said), f"the page said «{said}»")
        main = json.dumps(C.id.mainWindow)
        check(engine.evaluate(f"document.getElementById({main}).getClientRects().length === 0"),
              "the windows are still there, with nothing behind them")


def cut_short(make):
    """The page as a broken connection leaves it: everything up to its
    program (the last script), nothing after."""
    with tempfile.TemporaryDirectory(prefix="mirveta-cut.") as folder:
        shutil.copytree(FOLDER, folder, dirs_exist_ok=True)
        page = os.path.join(folder, "index.html")
        with open(page, encoding="utf-8") as f:
            html = f.read()
        with open(page, "w", encoding="utf-8") as f:
            f.write(html[:html.rindex("<script>")])
        says_why(make, folder)


# The accessibility audit in every view.

def audited(engine, label, size):
    problems = []
    with Visit(engine, label, size) as visit:
        views(visit, way_of(size["touch"]), lambda where: problems.extend(f"{where}: {p}" for p in
                                                                          audit.violations(visit.browser.evaluate)))
    check(not problems, "the audit found: " + "; ".join(problems))


def rows(engine):
    """The journey's table for one browser."""
    name = engine.name
    table = []
    # WebKit runs the rows tried in it. Its driver gives a tap as the mouse's
    # press (no story by taps), cannot ask for less motion or larger text,
    # and types no Cyrillic letter where the X server's keymap has none (no Alt+М).
    tried = (test_to_result, opened_again, history, statement_in_view, logo, policy, stricter_host, help_and_back,
             from_menu, quit_and_again, zoomed, phone, offline, nothing_kept, audited, textsize.spacing, links)

    def add(label, function, **arguments):
        if name == webkit.Browser.name and (function not in tried or arguments.get("still")
                                            or (function is test_to_result and arguments["way"] == "taps")):
            return
        table.append(Row(f"{name}: {label}", function=function, name=f"{name}: {label}", **arguments))
    for told in STORIES:
        for way in ("keys", "clicks", "taps") if told.kind == "result" else ("keys",):
            add(f"{told.name}, by {way}", test_to_result, told=told, way=way)
    for test in TESTS:
        add(f"{test.id} left at question 2 and opened again: as when first opened, the points panel kept", opened_again, test=test)
    for test in TESTS:
        add(f"{test.id}: Back, Forward, a new answer after Back, reload: each as the core's run kept", history,
            test=test)
    add("400 % zoom (320×200 at 4×), by keys: the statement in view at every step", statement_in_view,
        size=ZOOMED_400, way="keys")
    add("a phone turned (844×390), by taps: the statement in view at every step", statement_in_view,
        size=TURNED, way="taps")
    add("a phone with the browser's text at 32 px, by taps: the statement in view at every step",
        statement_in_view_larger)
    for still in (False, True):
        add(f"the logo {'with reduced motion: still' if still else 'moves'}, its button stops and starts it", logo,
            still=still)
    add("Alt+М and Alt+? open their menus, Alt+З closes help", access_keys)
    add("its own strict Content-Security-Policy: nothing refused while the tests are taken", policy)
    add("under a host's stricter policy (default-src 'self'): the page says why it cannot start", stricter_host)
    for test in TESTS:
        for by in ("F1", "button"):
            add(f"help from {test.id} by {by} at topic {test.topic}, Escape back to question 2", help_and_back,
                test=test, by=by)
    add("help from the main window by F1 at topic 100", help_and_back, test=None, by="F1")
    contents = f"{C.prefix.topic}{C.contentsTopic}{C.suffix.heading}"
    for item, dialog, inside, button, words in ((C.action.about, C.id.about, C.id.aboutOk, C.id.aboutOk, "ОК"),
                                                (C.action.help, C.id.help, contents, C.id.helpClose, "Закрыть")):
        add(f"«{dialog}» from the menu «?», modal, «{words}» back to the menu", from_menu, item=item, dialog=dialog,
            inside=inside, button=button, words=words)
    for test in (None, LOVE):
        add(f"«Выход» from {test.id if test else 'the main window'}, started again, a test taken", quit_and_again,
            test=test)
    add("200 % zoom (640×400 at 2×): every control in every view within reach", zoomed)
    for width, height in ((320, 568), (390, 844), (430, 932)):
        add(f"a {width}×{height} phone: letters, targets, no sideways scrolling, turned", phone,
            width=width, height=height)
    add("without a network once opened, a test to its result", offline)
    add("nothing stored, nothing asked of another server", nothing_kept)
    for where, size in (("a computer", COMPUTER), ("a phone", PHONE)):
        add(f"the accessibility audit in every view on {where}", audited, size=size)
    for where, size in (("a computer", COMPUTER), ("a phone", PHONE)):
        add(f"the browser's text at 32 px on {where}: the statement's letters twice as big; in every view no text "
            "out of its box or over another, nothing wider than the view", textsize.standard_size, size=size)
        add(f"letters alone enlarged on {where} (text zoom 200 %, or Chromium's minimum font size at twice the "
            "smallest letters): in every view no text out of its box or over another, nothing wider than the view",
            textsize.text_alone, size=size)
        add(f"WCAG 1.4.12 text spacing on {where}: in every view no text out of its box or over another, nothing "
            "wider than the view", textsize.spacing, size=size)
    # Last: a headless Firefox under load gives the focus back to no tab
    # once a new one has come and gone, and the rows after would see a
    # focus no person's browser leaves.
    add("the links open new tabs at their addresses", links)
    return table


def run(engine):
    return run_table([row for row in rows(engine) if ONLY in row.label], lambda function, name, **arguments: function(engine, name, **arguments))


def chromium_without_webassembly():
    # Chromium 156 keeps WebAssembly whatever --js-flags say; a page of its
    # own without it is as good.
    engine = browser.Browser()
    try:
        engine.call("Page.addScriptToEvaluateOnNewDocument", source="delete globalThis.WebAssembly;")
    except BaseException:
        engine.close()
        raise
    return engine


ENGINES = [
    (browser.Browser, chromium_without_webassembly),
    (firefox.Browser, lambda: firefox.Browser(preferences={"javascript.options.wasm": False})),
    # JavaScriptCore takes its options from the environment.
    (webkit.Browser, lambda: webkit.Browser(environment={"JSC_useWasm": "false"})),
]


if __name__ == "__main__":
    # Ended from outside (a test runner's time limit): the browsers and
    # servers are closed on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if not os.path.isfile(os.path.join(FOLDER, "index.html")):
        sys.exit(f"usage: web.py FOLDER (the web build's folder); no index.html in «{FOLDER}»")
    shutil.rmtree(SHOTS, ignore_errors=True)  # the last run's
    failures = 0
    for make, bare in ENGINES:
        if getattr(make, "needs_display", False) and not os.environ.get("JOURNEY_TMP"):
            # Never on a person's desktop: journeys_web_webkit runs it on an X server of its own.
            if any(ONLY in row.label for row in rows(make)):
                print(f"SKIP  {make.name}: only on the journeys' own X server (autotests/journeys/session.sh)",
                      flush=True)
            continue
        if any(ONLY in row.label for row in rows(make)):
            try:
                with make(**COMPUTER) as engine:
                    failures += run(engine)
            except Exception as problem:  # the browser would not start or went away
                failures += 1
                print(f"FAIL  {make.name}: {type(problem).__name__}: {problem}", flush=True)
        label = f"{make.name} without WebAssembly: the page says why, in Russian"
        if ONLY in label:
            failures += run_table([Row(label, make=bare)], lambda make: says_why(make))
        label = f"{make.name}, the page cut short before its program: it says why"
        if ONLY in label:
            failures += run_table([Row(label, make=make)], lambda make: cut_short(lambda: make(**COMPUTER)))
    sys.exit(1 if failures else 0)
