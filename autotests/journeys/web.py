"""The journey through the web build's page in headless Chromium (DevTools
protocol) and headless Firefox ESR (WebDriver BiDi): the folder served as
static files from this machine, a new server (a new origin) for every row.
Each test to its result by keys, clicks and a phone's taps; help and About
and back to where one was; a link in a new tab; «Выход» and starting again;
200 % zoom and phone sizes with nothing out of reach; the page without a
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
from dataclasses import dataclass, field

import audit
import browser
import firefox
import harness
from harness import Row, check, run_table

FOLDER = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
ONLY = sys.argv[2] if len(sys.argv) > 2 else ""
# Screenshots of failed rows, for whoever reads a failure; never in the tree.
SHOTS = os.path.join(tempfile.gettempdir(), "mirveta-web-journey")

COMPUTER = dict(width=1280, height=800, scale=1, touch=False)
PHONE = dict(width=390, height=844, scale=3, touch=True)
# 200 % zoom on a 1280 × 800 screen: half the CSS pixels, each two device pixels wide.
ZOOMED = dict(width=640, height=400, scale=2, touch=False)


@dataclass(frozen=True)
class Test:
    id: str             # the view's id in the page, and its elements' prefix
    questions: int
    topic: int          # its help topic
    prefix: str         # the question panel's words before the number
    results: dict       # answer code: (total, how the result text begins)
    picks: dict = field(default_factory=dict)  # question: picks it takes, where more than one

    def steps(self):
        """(question, pick) on screen after each press; the last press ends the test."""
        on = [(q, p) for q in range(1, self.questions + 1) for p in range(1, self.picks.get(q, 1) + 1)]
        return on[1:] + [None]


LOVE = Test("love", 14, 301, "Вы отвечаете на вопрос № ",
            {1: (56, "Сверьте набранные очки с ключом."), 4: (14, "Сверьте набранные очки с ключом.")})
CHOICE = Test("choice", 20, 302, "Вы отвечаете на вопрос № ",
              {1: (86, "Секс правит Вашей жизнью"), 2: (55, "У Вас всё в порядке.")}, picks={3: 3})
YES_NO = Test("yesno", 23, 303, "Вы отвечаете на вопрос №  ",
              {1: (20, "У вас очень сильное сексуальное влечение."), 2: (3, "Ваши сексуальные инстинкты")})
TESTS = [LOVE, CHOICE, YES_NO]
LOVE_DONE = 'Поздравляю, Вы прошли тест "Любишь или любит?".'
ENDED = '"Мирвета" завершила работу.'
LINKS = {"home-link": "http://velkardo.example/", "tests-link": "http://www.velkardo.example/tests/",
         "palmistry-link": "http://www.velkardo.example/palmistry/",
         "other-link": "http://www.velkardo.example/other/"}

# What the journey asks of the page, put before each script.
HELPERS = f"const announcer = {json.dumps(browser.ANNOUNCER)};" + r"""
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
    shown: shown($(id)), heading: text(id + '-heading'), number: text(id + '-number'),
    points: text(id + '-points'), question: text(id + '-question'), lower: text(id + '-lower'),
    said: text(announcer), focus: document.activeElement ? document.activeElement.id : null,
    answers: Array.from(document.querySelectorAll('#' + id + ' .answer')).map(b => b.disabled),
    result: $(id + '-result-panel') ? shown($(id + '-result-panel')) : null,
});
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
        self.wait("the page's program", "document.documentElement.hasAttribute('data-ready') && shown($('main'))")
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
    visit.press(f"open-{test.id}", way)
    state = f"state({json.dumps(test.id)})"
    s = visit.wait(f"the test «{test.id}»", f"{state}.shown && !shown($('main')) && {state}")
    check(s["heading"] == f"Вопрос 1 из {test.questions}", f"{test.id} opened at «{s['heading']}»")
    check(s["number"] == f"{test.prefix}1", f"{test.id}: the question panel says «{s['number']}»")
    check(s["focus"] == f"{test.id}-answer-1", f"{test.id} opened with the focus on «{s['focus']}»")
    return s


def answer(visit, test, way, code):
    if way == "keys":
        visit.browser.key(str(code))
    else:
        visit.press(f"{test.id}-answer-{code}", way)


def answered(visit, test, step, pressed):
    """Waits for the test to show what follows a press: the next question
    (or pick), or the result. A press taken twice shows as a question
    skipped, which fails at once."""
    def probe():
        s = visit.js(f"state({json.dumps(test.id)})")
        number = int(s["number"].rsplit(" ", 1)[-1]) if s["number"] and s["number"][-1].isdigit() else 0
        finished = s["heading"] == "Результат теста"
        if step is None:
            return s if finished else None
        question, pick = step
        check(not finished and number <= question,
              f"{test.id}: press {pressed} was taken more than once: «{s['heading']}», «{s['number']}»")
        if number < question:
            return None
        if pick > 1 and not (s["said"] or "").startswith(f"Вопрос {question} из {test.questions}, выбор {pick} из"):
            return None
        return s
    return harness.wait_for(f"{test.id}: press {pressed} taken", probe, not_yet=browser.not_yet)


def points(s):
    return int(s["points"][len("Очки: "):]) if s["points"] else None


def take(visit, test, way, code):
    """A test from its first question to its result, the same answer every
    time; checks the status panels on the way and the result."""
    total, result = test.results[code]
    previous = None
    steps = test.steps()
    for pressed, step in enumerate(steps, 1):
        answer(visit, test, way, code)
        s = answered(visit, test, step, pressed)
        if step is not None:
            check(s["number"] == f"{test.prefix}{step[0]}", f"{test.id}: the question panel says «{s['number']}»")
            now = points(s)
            check(s["points"] and s["points"].startswith("Очки: "), f"{test.id}: the points panel says «{s['points']}»")
            # One answer behind: nothing before the first answer was taken.
            check(pressed > 1 or now == 0, f"{test.id}: the points panel after the first answer says {now}")
            check(previous is None or now >= previous, f"{test.id}: the points went down from {previous} to {now}")
            if test is LOVE:
                check(now == (pressed - 1) * total // test.questions,
                      f"{test.id}: {now} points after {pressed} answers of {total // test.questions}")
            previous = now
    check(s["number"] == f"{test.prefix}{test.questions}", f"{test.id}: at the result the panel says «{s['number']}»")
    check(s["points"] == f"Очки: {total}", f"{test.id}: the result's points panel says «{s['points']}», not {total}")
    check(s["answers"] and all(s["answers"]), f"{test.id}: answers still enabled at the result: {s['answers']}")
    check(s["focus"] == f"{test.id}-heading", f"{test.id}: the focus at the result is on «{s['focus']}»")
    if test is LOVE:
        check(s["question"] == LOVE_DONE, f"love: the result says «{s['question']}»")
        check(s["lower"].startswith(result) and "43–56" in s["lower"], f"love: the key is «{s['lower']}»")
    elif test is CHOICE:
        check(s["result"], "choice: the result panel is not shown")
        check(s["lower"].startswith(result), f"choice: the result panel says «{s['lower']}»")
    else:
        check(s["question"].startswith(result), f"yes-no: the result says «{s['question']}»")
    # The result takes no answer, by key or by press.
    if way == "keys":
        visit.browser.key(str(code))
        after = visit.js(f"state({json.dumps(test.id)})")
        same = ("heading", "number", "points", "question", "lower", "answers", "result")
        check(all(after[k] == s[k] for k in same), f"{test.id}: a key at the result changed the window: {after}")
    return s


# Each test to its result.

# Every press as the page hears it: the pointer's kind, and the clicks.
LISTEN = """(() => { window.journeyHeard = {pointers: [], clicks: 0};
    document.addEventListener('pointerdown', e => journeyHeard.pointers.push(e.pointerType), true);
    document.addEventListener('click', () => ++journeyHeard.clicks, true);
    return true; })()"""


def test_to_result(engine, label, test, way, code):
    with Visit(engine, label, PHONE if way == "taps" else COMPUTER) as visit:
        open_test(visit, test, "taps" if way == "taps" else "clicks")
        visit.browser.evaluate(LISTEN)
        take(visit, test, way, code)
        if way != "keys":
            # A press is one click, and a tap a touch (no mouse after it).
            heard = visit.js("journeyHeard")
            presses = len(test.steps())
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
        answer(visit, test, "clicks", 1)
        answered(visit, test, test.steps()[0], 1)
        visit.press(f"{test.id}-leave", "clicks")
        visit.wait("the main window again", f"shown($('main')) && !shown($({json.dumps(test.id)}))")
        open_test(visit, test)
        again = visit.js(window)
        kept = visit.js(f"text({json.dumps(test.id + '-points')})")
        check(kept == "Очки: 0", f"{test.id} opened again: the points panel says «{kept}», not «Очки: 0»")
        empty = f'id="{test.id}-points"'
        at = again.index(empty)
        at = again.index(">", at) + 1
        check(again[at:].startswith(kept), f"{test.id}: the points panel is not where it was")
        again = again[:at] + again[at + len(kept):]
        check(again == first, f"{test.id} opened again differs from its first opening:\n{first}\n{again}")


# Help from a test and from the main window.

def help_and_back(engine, label, test, by):
    with Visit(engine, label) as visit:
        if test is None:
            visit.press("open-love", "clicks")
            visit.press("love-leave", "clicks")
            visit.wait("the main window again", "shown($('main')) && document.activeElement.id === 'open-love'")
            focus, topic = "open-love", 100
        else:
            open_test(visit, test)
            answer(visit, test, "keys", 1)
            answered(visit, test, test.steps()[0], 1)
            focus, topic = (f"{test.id}-answer-1", test.topic) if by == "F1" else (f"{test.id}-help", test.topic)
        if by == "F1":
            visit.browser.key("F1")
        else:
            visit.press(f"{test.id}-help", "clicks")
        shown = visit.wait(f"help at topic {topic}", "$('help').open && Array.from(document.querySelectorAll("
                           "'#help article')).filter(shown).map(a => a.id).join()")
        check(shown == f"help-{topic}", f"help opened at «{shown}», not help-{topic}")
        check(visit.js("$('help').matches(':modal')"), "help is not modal")
        check(visit.js("document.activeElement.closest('#help') !== null"), "the focus is not in help")
        visit.browser.key("Escape")
        visit.wait("help to close", "!$('help').open")
        now = visit.js("document.activeElement.id")
        check(now == focus, f"after help the focus is on «{now}», not «{focus}»")
        if test is not None:
            s = visit.js(f"state({json.dumps(test.id)})")
            check(s["shown"] and s["number"] == f"{test.prefix}2", f"after help the test is at «{s['number']}»")
            answer(visit, test, "keys", 1)
            answered(visit, test, test.steps()[1], 2)


# About (and help) from the menu «?».

def from_menu(engine, label, item, dialog, inside, button, words):
    """A dialog from an item of the menu «?»: modal, the focus in it, its
    button closes it, and the focus is back on the menu it came from."""
    with Visit(engine, label) as visit:
        visit.press("menu-help-button", "clicks")
        visit.press(f"#menu-help [data-do={item}]", "clicks")
        visit.wait(f"«{dialog}» open", f"$({json.dumps(dialog)}).open")
        check(visit.js(f"$({json.dumps(dialog)}).matches(':modal')"), f"«{dialog}» is not modal")
        now = visit.js("document.activeElement.id")
        check(now == inside, f"the focus in «{dialog}» is on «{now}», not «{inside}»")
        said = visit.js(f"text({json.dumps(button)})")
        check(said == words, f"«{dialog}»'s button says «{said}», not «{words}»")
        visit.press(button, "clicks")
        visit.wait(f"«{dialog}» to close", f"!$({json.dumps(dialog)}).open && $('menu-help').hidden")
        now = visit.js("document.activeElement.id")
        check(now == "menu-help-button", f"after «{dialog}» the focus is on «{now or 'the page itself'}», "
              "not on the menu «?» it was opened from")


# The links: new tabs with their addresses, telling the site nothing.

def links(engine, label):
    with Visit(engine, label) as visit:
        for link, address in LINKS.items():
            element = f"$({json.dumps(link)})"
            attributes = visit.js(f"[{element}.href, {element}.target, {element}.rel]")
            check(attributes[0] == address, f"«{link}» leads to {attributes[0]}, not {address}")
            check(attributes[1] == "_blank", f"«{link}» opens in «{attributes[1]}», not a new tab")
            check("noopener" in attributes[2].split(), f"«{link}» has rel «{attributes[2]}», no noopener")
        visit.press("home-link", "clicks")
        opened = visit.browser.opened()
        check(opened == LINKS["home-link"], f"the link opened {opened}, not {LINKS['home-link']}")
        check(visit.js("shown($('main')) && location.pathname") == "/index.html", "the page itself went away")


# «Выход», and starting again.

def quit_and_again(engine, label, test):
    with Visit(engine, label) as visit:
        if test is None:
            visit.press("quit", "clicks")
        else:
            open_test(visit, test)
            visit.press(f"{test.id}-quit", "clicks")
        said = visit.wait("the page to say the program has ended", "shown($('ended')) && text('ended')")
        check(ENDED in said, f"the page said «{said}»")
        check(visit.js("!shown($('main')) && !document.querySelector('main > section.test:not([hidden])')"),
              "a window is still there")
        check(visit.js("document.activeElement.id") == "start-again", "the focus is not on «Запустить снова»")
        visit.press("start-again", "clicks")
        visit.wait("the main window again", "shown($('main')) && !shown($('ended'))")
        open_test(visit, LOVE)
        take(visit, LOVE, "keys", 1)


# 200 % zoom and phone sizes: every view, every control within reach.

def views(visit, way, each):
    """Walks through every view by presses, calling each(name) in each:
    the main window, each test at a statement and at its result, help,
    About, the page once ended."""
    each("the main window")
    for test in TESTS:
        open_test(visit, test, way)
        each(f"«{test.id}» at a statement")
        take(visit, test, "keys", 1)
        each(f"«{test.id}» at its result")
        visit.press(f"{test.id}-leave", way)
        visit.wait("the main window", "shown($('main'))")
    visit.browser.key("F1")
    visit.wait("help", "$('help').open")
    each("help")
    visit.press("help-close", way)
    visit.press("menu-help-button", way)
    visit.press("#menu-help [data-do=about]", way)
    visit.wait("About", "$('about').open")
    each("About")
    visit.press("about-ok", way)
    visit.press("quit", way)
    visit.wait("the end", "shown($('ended'))")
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
        const size = parseFloat(getComputedStyle($(test.id + '-question')).fontSize);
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
        visit.press("start-again", "taps")
        open_test(visit, CHOICE, "taps")
        answer(visit, CHOICE, "taps", 1)
        answered(visit, CHOICE, CHOICE.steps()[0], 1)
        for turned in (dict(size, width=height, height=width), size):
            visit.size(**turned)
            s = visit.js("state('choice')")
            check(s["number"] == f"{CHOICE.prefix}2", f"turned to {turned['width']}×{turned['height']}, the test is "
                  f"at «{s['number']}»")
            problems = [f"{turned['width']}×{turned['height']}: {p}" for p in visit.js("reach()")]
            check(not problems, "; ".join(problems))
        answer(visit, CHOICE, "taps", 1)
        answered(visit, CHOICE, CHOICE.steps()[1], 2)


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
        visit.server.close()
        visit.browser.reload()
        visit.wait("the page again, from the worker",
                   "document.readyState === 'complete' && performance.getEntriesByType('navigation')[0].type === "
                   "'reload' && document.documentElement.hasAttribute('data-ready')")
        open_test(visit, YES_NO)
        take(visit, YES_NO, "keys", 2)


# Nothing stored, nothing asked of another server.

def nothing_kept(engine, label):
    own = {"/" + name for name in os.listdir(FOLDER)} | {"/"}
    with Visit(engine, label) as visit:
        open_test(visit, CHOICE)
        take(visit, CHOICE, "keys", 2)
        visit.press("choice-leave", "clicks")
        stored = visit.js("(async () => [document.cookie, localStorage.length, sessionStorage.length, "
                          "indexedDB.databases ? (await indexedDB.databases()).length : 0])()")
        check(stored == ["", 0, 0, 0], f"the page stored something (cookies, local, session, databases): {stored}")
        visit.browser.pump()
        others = [r for r in visit.browser.requests[visit.heard:] if not r.startswith(visit.server.origin + "/")
                  and not r.startswith(("data:", "blob:", "about:"))]
        check(not others, f"the page asked other servers: {others}")
        strange = [path for path in visit.server.asked if path.split("?")[0] not in own]
        check(not strange, f"the page asked for what is not its own: {strange}")
        failed = [line for _, line in visit.browser.log if line.startswith("exception")]
        check(not failed, f"the page's scripts failed: {failed}")


# A browser without WebAssembly, or a page that came only in part.

def says_why(make, folder=FOLDER):
    with browser.Server(folder) as server, make() as engine:
        engine.open(server.origin + "/index.html")
        said = engine.wait("the page to say why it cannot start",
                           "(() => { const p = document.getElementById('problem');"
                           " return p && p.getClientRects().length > 0 && p.textContent; })()")
        check("WebAssembly" in said and re.search("[а-я]{4}", said), f"the page said «{said}»")
        check(engine.evaluate("document.getElementById('main').getClientRects().length === 0"),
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

    def add(label, function, **arguments):
        table.append(Row(f"{name}: {label}", function=function, name=f"{name}: {label}", **arguments))
    for test in TESTS:
        for way in ("keys", "clicks", "taps"):
            for code, (total, _) in test.results.items():
                add(f"{test.id} to {total} by {way} (answer {code} each time)", test_to_result,
                    test=test, way=way, code=code)
    for test in TESTS:
        add(f"{test.id} left at question 2 and opened again: as when first opened, the points panel kept", opened_again, test=test)
    for test in TESTS:
        for by in ("F1", "button"):
            add(f"help from {test.id} by {by} at topic {test.topic}, Escape back to question 2", help_and_back,
                test=test, by=by)
    add("help from the main window by F1 at topic 100", help_and_back, test=None, by="F1")
    for item, dialog, inside, button, words in (("about", "about", "about-ok", "about-ok", "ОК"),
                                                ("help", "help", "help-0-heading", "help-close", "Закрыть")):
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
