"""The journey through the web build's page in headless Chromium: the folder
served as static files from this machine, each test taken to its result by
keys and by taps, help opened and closed, About, a link, «Выход»; checked by
what shows (the windows' pixels) and by what a screen reader in the browser
finds (Chromium's accessibility tree, the page's live region). Also that the
page stores nothing and asks nothing of any other server.
Usage: web.py FOLDER"""

import os
import sys

import browser
import harness
from harness import Row, check, run_table
from source import ABOUT, MAIN, TESTS, layout

FOLDER = sys.argv[1] if len(sys.argv) > 1 else ""
SCREENSHOT = os.path.abspath("web-journey-failed.png")
NAVY = (0, 0, 128)

# The page's windows, read where Qt keeps them (a shadow tree).
HELPERS = r"""
window.journey = {
    root: () => document.getElementById('qt-shadow-container')?.shadowRoot,
    windows() {
        const root = this.root();
        if (!root) return [];
        return Array.from(root.querySelectorAll('.qt-window')).filter(w => w.style.display === 'block').map(w => {
            const section = w.querySelector('.qt-window-a11y-container > [data-qt-id]');
            const canvas = w.querySelector('canvas').getBoundingClientRect();
            return { title: section?.getAttribute('aria-label') ?? '', left: canvas.left, top: canvas.top,
                     width: canvas.width, height: canvas.height };
        });
    },
    controls(title) {
        const root = this.root();
        if (!root) return [];
        const section = Array.from(root.querySelectorAll('.qt-window-a11y-container > [data-qt-id]'))
            .find(s => (s.getAttribute('aria-label') ?? '') === title && s.closest('.qt-window').style.display === 'block');
        if (!section) return [];
        return Array.from(section.querySelectorAll('[data-qt-id]')).map(e => ({
            tag: e.tagName.toLowerCase(), role: e.getAttribute('role') ?? '', label: e.getAttribute('aria-label') ?? '',
            text: e.textContent, disabled: !!e.disabled, href: e.getAttribute('href') ?? '' }));
    },
    press(title, text) {
        const section = Array.from(this.root().querySelectorAll('.qt-window-a11y-container > [data-qt-id]'))
            .find(s => (s.getAttribute('aria-label') ?? '') === title);
        const element = Array.from(section.querySelectorAll('button, a')).find(e => e.textContent === text);
        element.click();
        return true;
    },
    said: () => Array.from(document.getElementById('announcements').children).map(p => p.textContent),
    // Every window as it came onto the page, in order: its element's id, its
    // classes, and which windows were on the page with it.
    shown: [],
    note(w) {
        if (!w.classList?.contains('qt-window') || w.style.display !== 'block' || w.dataset.journeySeen)
            return;
        w.dataset.journeySeen = '1';
        const others = Array.from(this.root().querySelectorAll('.qt-window'))
            .filter(o => o !== w && o.style.display === 'block').map(o => o.id);
        this.shown.push({ id: w.id, classes: w.className, with: others });
    },
};
new MutationObserver(() => {
    const root = journey.root();
    if (!root || journey.watching)
        return;
    journey.watching = true;
    root.querySelectorAll('.qt-window').forEach(w => journey.note(w));
    new MutationObserver(records => {
        for (const record of records) {
            journey.note(record.target);
            record.addedNodes?.forEach(node => journey.note(node));
        }
    }).observe(root, { attributes: true, attributeFilter: ['style'], childList: true, subtree: true });
}).observe(document, { childList: true, subtree: true });
true
"""


class Page:
    """One visit to the page: a browser, the server, the program started."""

    def __init__(self, touch=False, width=1280, height=800, density=1):
        self.server = browser.Server(FOLDER)
        self.browser = browser.Browser(width, height, density, touch=touch)
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", source=HELPERS)
        self.said = []  # every announcement, in order
        try:
            self.browser.open(self.server.origin + "/index.html")
            self.window(MAIN)
        except BaseException:
            self.__exit__(Exception, None, None)
            raise

    def close(self):
        self.browser.close()
        self.server.close()

    # A visit as a with block: a journey that fails leaves a screenshot of
    # the page as it was.
    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        try:
            if kind is not None:
                self.browser.screenshot(SCREENSHOT)
        finally:
            self.close()

    def js(self, expression):
        return self.browser.evaluate(expression)

    def window(self, title):
        """A window on the page: where its inside is, in CSS pixels."""
        return self.browser.wait(f"the window «{title}»",
                                 f"journey.windows().find(w => w.title === {title!r} && w.width > 0)")

    def titles(self):
        return [w["title"] for w in self.js("journey.windows()")]

    def gone(self, title):
        self.browser.wait(f"the window «{title}» to close",
                          f"!journey.windows().some(w => w.title === {title!r})")

    def controls(self, title):
        return self.js(f"journey.controls({title!r})")

    def spot(self, title, ui, name):
        """The middle of a control, in CSS pixels of the page; whatever lies
        above the layout's inside is the menu bar."""
        w = self.window(title)
        scale = w["width"] / ui.client[0]
        cx, cy, cw, ch = ui.controls[name]
        top = w["top"] + w["height"] - ui.client[1] * scale
        return w["left"] + (cx + cw / 2) * scale, top + (cy + ch / 2) * scale

    def click(self, title, ui, name):
        self.browser.click(*self.spot(title, ui, name))

    def tap(self, title, ui, name):
        self.browser.tap(*self.spot(title, ui, name))

    def announcements(self):
        """What the live region has gained since last asked (it keeps the
        last few only: asked after every step)."""
        now = self.js("journey.said()")
        # The region's paragraphs are the newest ones; those already heard
        # are a prefix of them.
        overlap = 0
        for size in range(min(len(now), len(self.said)), 0, -1):
            if self.said[-size:] == now[:size]:
                overlap = size
                break
        fresh = now[overlap:]
        self.said.extend(fresh)
        return fresh

    def pixels(self, title, ui, name):
        """A control's pixels as the page shows them, as rows of (r, g, b)."""
        w = self.window(title)
        scale = w["width"] / ui.client[0]
        cx, cy, cw, ch = ui.controls[name]
        top = w["top"] + w["height"] - ui.client[1] * scale
        return self.browser.pixels(w["left"] + cx * scale, top + cy * scale, cw * scale, ch * scale)


def test_ui(test):
    return layout(test.layout)


def open_test(page, test, by_tap=False):
    main = layout("mainwindow")
    (page.tap if by_tap else page.click)(MAIN, main, test.button)
    page.window(test.title)
    check(MAIN not in page.titles(), f"{test.name}: the main window stayed on the page under the test")


def on_question(page, test, number):
    """Waits until the test shows question number (the heading the screen
    reader reads as the question box's label)."""
    heading = f"Вопрос {number} из {test.questions}"
    page.browser.wait(f"{test.name}: {heading}",
                      f"journey.controls({test.title!r}).some(c => c.label === {heading!r})")


def finished(page, test):
    return page.browser.wait(f"{test.name}: the result",
                             f"journey.controls({test.title!r}).find(c => c.label === 'Результат теста')"
                             f" ?? (journey.controls({test.title!r}).find(c => c.text.startsWith({test.result!r})))")


def take_test(test, by_tap):
    """A test from its first question to its result, by the answer key or by
    tapping the first answer; what the screen reader hears on the way."""
    with Page(touch=by_tap) as page:
        ui = test_ui(test)
        open_test(page, test, by_tap)
        on_question(page, test, 1)
        page.browser.wait(f"{test.name}: the first question announced", "journey.said().length > 0")
        first = page.js("journey.said()")
        check(first[0].startswith(f"Вопрос 1 из {test.questions}"), f"{test.name}: the test opened saying «{first[0]}»")
        page.announcements()
        answers = 0
        while answers < test.answers:
            before = page.js("journey.said().join('|')")
            if by_tap:
                page.tap(test.title, ui, "answerButton1")
            else:
                page.browser.key(test.key)
            answers += 1
            page.browser.wait(f"{test.name}: answer {answers} taken",
                              f"journey.said().join('|') !== {before!r}")
            fresh = page.announcements()
            check(len(fresh) == 1, f"{test.name}: answer {answers} was followed by {len(fresh)} announcements: {fresh}")
        result = finished(page, test)
        said = page.said[-1]
        check(test.result in said, f"{test.name}: the last announcement is «{said}», not the result")
        boxes = " ".join(c["text"] for c in page.controls(test.title))
        check(test.result in boxes, f"{test.name}: the result «{test.result}» is not among the window's texts")
        check(result, f"{test.name}: no result")
        headings = [s.split(".")[0] for s in page.said if s.startswith("Вопрос ")]
        check(len(headings) == len(set(headings)), f"{test.name}: a question was announced twice: {headings}")
        answer_buttons = [c for c in page.controls(test.title) if c["tag"] == "button" and c["text"] ==
                          ui.texts["answerButton1"]]
        check(answer_buttons and all(c["disabled"] for c in answer_buttons),
              f"{test.name}: the answer buttons are not disabled at the result")
        # Leaving the test: the main window again.
        (page.tap if by_tap else page.click)(test.title, ui, "leaveTestButton")
        page.gone(test.title)
        page.window(MAIN)


def every_control_named():
    """What a screen reader in the browser finds: Chromium's accessibility
    tree of the page, with the main window's buttons and links by name and
    nothing unnamed or in English."""
    with Page() as page:
        main = layout("mainwindow")
        page.browser.wait("the main window's controls", f"journey.controls({MAIN!r}).length > 5")
        nodes = [n for n in page.browser.call("Accessibility.getFullAXTree")["nodes"] if not n.get("ignored")]
        named = [(n.get("role", {}).get("value"), n.get("name", {}).get("value", "")) for n in nodes]
        for name in ("loveScaleButton", "multipleChoiceButton", "yesNoButton", "quitButton"):
            check(("button", main.texts[name]) in named, f"no button «{main.texts[name]}» in the tree: {named}")
        for name in ("testsLink", "palmistryLink", "otherTopicsLink"):
            check(("link", main.texts[name]) in named, f"no link «{main.texts[name]}» in the tree")
        check(any(role == "menuitem" and name == "Меню" for role, name in named), "no menu item «Меню»")
        unnamed = [role for role, name in named if role in ("button", "link", "menuitem") and not name.strip()]
        check(not unnamed, f"controls without a name: {unnamed}")
        check(not any("Enable Screen Reader" in name for _, name in named), "Qt's English button is still there")
        # The links drawn as the desktop draws them: navy.
        for name in ("testsLink", "palmistryLink", "otherTopicsLink"):
            colours = {pixel for row in page.pixels(MAIN, main, name) for pixel in row}
            check(any(abs(r - NAVY[0]) + abs(g - NAVY[1]) + abs(b - NAVY[2]) < 24 for r, g, b in colours),
                  f"the link «{main.texts[name]}» has no navy pixels")
        # The splash first, alone, and gone before the main window came.
        shown = page.js("journey.shown")
        check(len(shown) >= 2 and "frameless" in shown[0]["classes"] and not shown[0]["with"],
              f"the splash did not come first and alone: {shown}")
        check(shown[0]["id"] not in shown[1]["with"], f"the splash was still there with the main window: {shown}")
        # The window as a group named by its title.
        check(("dialog", MAIN) in named, f"the main window is not named «{MAIN}»")


def help_and_about():
    """Help from a test by F1, closed by Escape: the test goes on from the
    same question. About from the menu as a screen reader presses it, closed
    by Enter."""
    with Page() as page:
        test = TESTS[0]
        open_test(page, test)
        on_question(page, test, 1)
        page.browser.key(test.key)
        on_question(page, test, 2)
        page.browser.key("F1")
        viewer = page.browser.wait("the help viewer at the test's topic",
                                   f"journey.windows().find(w => w.title.includes('справка') && w.title.includes({test.help_word!r}))")
        page.browser.wait("the help text", f"journey.controls({viewer['title']!r}).some(c => c.text.length > 200)")
        page.browser.key("Escape")
        page.gone(viewer["title"])
        on_question(page, test, 2)
        page.browser.key(test.key)
        on_question(page, test, 3)
        page.click(test.title, test_ui(test), "leaveTestButton")
        page.window(MAIN)
        # About, through the menu «?» as a screen reader presses its items.
        page.js(f"journey.press({MAIN!r}, '?')")
        menu = page.browser.wait("the menu «?»", "journey.windows().find(w => w.title !== " + repr(MAIN) + ")")
        item = page.browser.wait("the item «О программе...»",
                                 f"journey.controls({menu['title']!r}).find(c => c.text.startsWith('О программе'))")
        page.js(f"journey.press({menu['title']!r}, {item['text']!r})")
        page.window(ABOUT)
        about = page.controls(ABOUT)
        check(any(c["tag"] == "a" and c["href"].startswith("mailto:") for c in about), "About has no e-mail link")
        page.browser.key("Enter")
        page.gone(ABOUT)
        page.window(MAIN)


def link_and_exit():
    """A link opens its address in a new tab; «Выход» ends the program: the
    page says so and offers to start again. Nothing stored, nothing asked
    of another server."""
    with Page() as page:
        main = layout("mainwindow")
        link = next(c for c in page.controls(MAIN) if c["text"] == main.texts["testsLink"])
        page.click(MAIN, main, "testsLink")
        opened = page.browser.opened()
        check(opened["url"] == link["href"], f"the link opened «{opened['url']}», not «{link['href']}»")
        check(link["href"].startswith("http://") and ".example/" in link["href"], f"the link's address {link['href']}")
        page.click(MAIN, main, "quitButton")
        page.browser.wait("the page to say the program has ended", "!document.getElementById('ended').hidden")
        check(page.js("document.activeElement?.textContent") == "Запустить снова",
              "the focus is not on «Запустить снова»")
        check(page.js("document.getElementById('screen').hidden"), "the windows are still on the page")
        stored = page.js("(async () => [document.cookie, localStorage.length, sessionStorage.length,"
                         " (await indexedDB.databases()).length])()")
        check(stored == ["", 0, 0, 0], f"the page stored something: {stored}")
        page.browser.pump()
        own = page.server.origin + "/"
        others = [r for r in page.browser.requests if not (r.startswith(own) or r.startswith("data:")
                                                           or r == link["href"] or r.startswith("about:"))]
        check(not others, f"the page asked other servers: {others}")
        problems = [line for _, line in page.browser.log if line.startswith("exception")]
        check(not problems, f"the page's scripts failed: {problems}")
        # Started again: the main window once more.
        page.js("document.querySelector('#ended .restart').click()")
        page.browser.wait("the page to start again", "document.getElementById('ended').hidden "
                          "&& !document.getElementById('screen').hidden", )
        page.window(MAIN)


def fits(page, title, width, height):
    w = page.window(title)
    check(w["left"] >= 0 and w["top"] >= 0 and w["left"] + w["width"] <= width and w["top"] + w["height"] <= height,
          f"«{title}» does not fit a {width}×{height} page: {w}")
    return w


def screens(width, height, density, touch, least):
    """The windows scaled to the page: the main window and a test window
    whole on it, at least as large as least × their layout, answered by
    taps or clicks at that scale."""
    with Page(touch=touch, width=width, height=height, density=density) as page:
        main = layout("mainwindow")
        w = fits(page, MAIN, width, height)
        scale = w["width"] / main.client[0]
        check(scale >= least, f"the windows are drawn at {scale:.2f}, less than {least}")
        test = TESTS[1]  # the tallest window
        open_test(page, test, by_tap=touch)
        fits(page, test.title, width, height)
        on_question(page, test, 1)
        (page.tap if touch else page.click)(test.title, test_ui(test), "answerButton1")
        on_question(page, test, 2)


def without_webassembly():
    """A browser that cannot run the program: the page says so, in
    Russian, and what it lacks."""
    server = browser.Server(FOLDER)
    chromium = browser.Browser()
    try:
        # As in a browser that has none (or has it turned off by a policy).
        chromium.call("Page.addScriptToEvaluateOnNewDocument", source="delete globalThis.WebAssembly;")
        chromium.open(server.origin + "/index.html")
        text = chromium.wait("the page to say why it cannot start",
                             "!document.getElementById('problem').hidden && "
                             "document.getElementById('problem-text').textContent")
        check("не может запустить" in text and "WebAssembly" in text, f"the page said «{text}»")
        check(chromium.evaluate("document.getElementById('loading').hidden"), "the page still says it is loading")
    finally:
        chromium.close()
        server.close()


if __name__ == "__main__":
    if not os.path.isfile(os.path.join(FOLDER, "index.html")):
        sys.exit(f"usage: web.py FOLDER (the web build's folder); no index.html in «{FOLDER}»")
    rows = [Row("the splash, then the main window, every control named in Chromium's accessibility tree")]
    failures = run_table(rows, lambda: every_control_named())
    rows = [Row(f"{test.name} to its result by {'taps' if tap else 'keys'}, every question and the result "
                f"announced once", test=test, by_tap=tap) for test in TESTS for tap in (False, True)]
    failures += run_table(rows, take_test)
    rows = [Row("a phone in portrait (390×844 at 3×): the windows whole, answered by taps", width=390, height=844,
                density=3, touch=True, least=0.6),
            Row("a small window (800×600): the windows whole at scale 1", width=800, height=600, density=1,
                touch=False, least=1),
            Row("a large screen (2560×1440 at 2×): the windows at scale 2", width=2560, height=1440, density=2,
                touch=False, least=2)]
    failures += run_table(rows, screens)
    failures += run_table([Row("a browser without WebAssembly: the page says why, in Russian")],
                          lambda: without_webassembly())
    failures += run_table([Row("help from a test and back to the same question; About from the menu")],
                          lambda: help_and_about())
    failures += run_table([Row("a link in a new tab; «Выход» ends the program, nothing stored or asked elsewhere")],
                          lambda: link_and_exit())
    sys.exit(1 if failures else 0)
