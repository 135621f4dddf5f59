"""The page as a person's browser sizes its letters, on a computer and on a
phone: the browser's standard text at 32 px (twice its default), text
alone enlarged (Firefox's text zoom at 200 %; Chromium, which has no text
zoom, with its minimum font size at twice the view's smallest letters),
and the text spacing of WCAG 1.4.12. In every view: no text outside its
box or over another box, no control out of reach, nothing wider than the
view. Rows of web.py's table: each function takes (engine, label, size)."""

import json
import os

import browser
import firefox
# Its visits and views. Where web.py is the script run, this reads it once
# more, as a module: its names from the build, nothing run.
import web
from harness import check

# Twice the browser's default of 16 px.
STANDARD = 32
# The smallest letters of each view: the desktop's 11 px, a phone's 16 px.
SMALLEST = {False: 11, True: 16}

# WCAG 1.4.12's spacing, over whatever the page says: a style sheet of
# the script's own, which the page's Content-Security-Policy (style-src by
# hash) leaves alone, as it does a person's style sheet or extension. True
# once the body's letters have it.
SPACING = """(() => {
    const sheet = new CSSStyleSheet();
    sheet.replaceSync('* { line-height: 1.5 !important; letter-spacing: 0.12em !important;'
        + ' word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }');
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    const s = getComputedStyle(document.body);
    return Math.abs(parseFloat(s.letterSpacing) - 0.12 * parseFloat(s.fontSize)) < 0.01;
})()"""

# What a person would see as broken among the roots it is given: a text
# outside the box it is written in or over another box, a box outside the
# one it is in or over another, a box past the window's edges, anything
# scrolling sideways. A box is a control, or what draws a frame or a ground
# of its own; a box that scrolls shows the rest of its text by scrolling
# down, not sideways.
LAYOUT = r"""((roots) => {
    const problems = [];
    const framed = (e) => {
        if (e.matches('button, [role=menuitem]')) return true;
        const s = getComputedStyle(e);
        return ['Top', 'Right', 'Bottom', 'Left'].some(side => parseFloat(s[`border${side}Width`]) > 0)
            || s.backgroundImage !== 'none' || !/^(transparent|rgba\(.*, 0\))$/.test(s.backgroundColor);
    };
    // Hidden from the eye on purpose, for a screen reader (clip: rect(0 0 0 0)).
    const away = (e) => { for (; e; e = e.parentElement) if (getComputedStyle(e).clip !== 'auto') return true;
                          return false; };
    const scrolls = (e) => ['auto', 'scroll'].includes(getComputedStyle(e).overflowY);
    const boxes = roots.flatMap(r => [r, ...r.querySelectorAll('*')]).filter(e => shown(e) && framed(e) && !away(e));
    const rects = new Map(boxes.map(e => [e, e.getBoundingClientRect()]));
    const home = (e) => { for (e = e.parentElement; e && !rects.has(e); e = e.parentElement); return e; };
    const spill = (inner, outer) => {
        const box = rects.get(outer);
        const far = Math.max(box.left - inner.left, inner.right - box.right,
                             scrolls(outer) ? 0 : Math.max(box.top - inner.top, inner.bottom - box.bottom));
        return far > 0.5 ? Math.round(far) : 0;
    };
    const over = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5
        && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
    for (const e of boxes) {
        const outer = home(e);
        const far = outer ? spill(rects.get(e), outer) : 0;
        if (far) problems.push(`${named(e)} reaches ${far} px out of ${named(outer)}`);
        const r = rects.get(e);
        if (r.left < -0.5 || r.right > innerWidth + 0.5)
            problems.push(`${named(e)} is past the window's edge (${Math.round(r.left)}–${Math.round(r.right)} px)`);
    }
    for (let i = 0; i < boxes.length; ++i)
        for (let j = i + 1; j < boxes.length; ++j)
            if (!boxes[i].contains(boxes[j]) && !boxes[j].contains(boxes[i])
                && over(rects.get(boxes[i]), rects.get(boxes[j])))
                problems.push(`${named(boxes[i])} and ${named(boxes[j])} overlap`);
    for (const root of roots) {
        const walk = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
        for (let node; (node = walk.nextNode());) {
            if (!node.textContent.trim() || !shown(node.parentElement) || away(node.parentElement)) continue;
            const range = document.createRange();
            range.selectNodeContents(node);
            const words = `«${node.textContent.trim().slice(0, 30)}»`;
            const within = home(node);
            for (const line of Array.from(range.getClientRects()).filter(r => r.width > 0.5)) {
                const far = within ? spill(line, within) : 0;
                if (far) problems.push(`${words} reaches ${far} px out of ${named(within)}`);
                const under = boxes.find(b => !b.contains(node) && over(line, rects.get(b)));
                if (under) problems.push(`${words} lies over ${named(under)}`);
            }
        }
    }
    for (const root of roots)
        for (const e of [root, ...root.querySelectorAll('*')])
            if (shown(e) && !away(e) && e.scrollWidth > e.clientWidth + 1
                && ['auto', 'scroll', 'hidden', 'clip'].includes(getComputedStyle(e).overflowX))
                problems.push(`${named(e)} scrolls sideways (${e.scrollWidth} > ${e.clientWidth} px)`);
    const wide = document.scrollingElement.scrollWidth;
    if (wide > innerWidth) problems.push(`the page scrolls sideways (${wide} > ${innerWidth} px)`);
    return problems;
})"""

STATEMENT = "view().filter(v => v.classList.contains(C.className.test)).map(v => [v.id, " \
    "parseFloat(getComputedStyle($(v.id + C.suffix.question)).fontSize)])"


def settle(visit):
    """Two frames drawn, so that what is measured is what is on the screen."""
    visit.browser.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")


def walk(visit, size, grown=None, before=None):
    """Every view, and the menus of the main window, checked; where grown
    is given, the statement's letters of each test at least grown[test] px."""
    problems = []
    way = web.way_of(size["touch"])
    if before:
        before(visit)

    def each(where):
        settle(visit)
        problems.extend(f"{where}: {p}" for p in visit.js(f"{LAYOUT}(view()).concat(reach())"))
        if grown:
            for test, letters in visit.js(STATEMENT):
                if letters < grown[test] - 0.01:
                    problems.append(f"{where}: the statement's letters are {letters} px, not {grown[test]} or more")
        if where == "the main window":
            for menu in (web.C.id.testsMenu, web.C.id.helpMenu):
                visit.press(menu + web.C.suffix.menuButton, way)
                visit.wait(f"the menu «{menu}»", f"!$({json.dumps(menu)}).hidden")
                settle(visit)
                # A menu drops over what is below it: only itself is looked at.
                problems.extend(f"the menu «{menu}»: {p}" for p in visit.js(f"{LAYOUT}([$({json.dumps(menu)})])"))
                visit.browser.key("Escape")
                visit.wait(f"the menu «{menu}» closed", f"$({json.dumps(menu)}).hidden")
    web.views(visit, way, each)
    check(not problems, "; ".join(problems))


def statements(engine, label, size):
    """The statement's letters of each test at the browser's default."""
    sizes = {}
    with web.Visit(engine, label, size) as visit:
        for test in web.TESTS:
            web.open_test(visit, test, web.way_of(size["touch"]))
            sizes[test.id] = visit.js(f"parseFloat(getComputedStyle($({json.dumps(test.id)} + "
                                      "C.suffix.question)).fontSize)")
            web.Page(visit, web.way_of(size["touch"])).leave(test.id)
    return sizes


class Chromium(browser.Browser):
    """Chromium with preferences of its profile, as a person sets them in
    its settings (Appearance, font sizes)."""

    def __init__(self, preferences, **size):
        self.preferences = preferences
        super().__init__(**size)

    def _start(self, arguments, prefix):
        def with_preferences(profile):
            os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
            with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as f:
                json.dump({"webkit": {"webprefs": self.preferences}}, f)
            return arguments(profile)
        super()._start(with_preferences, prefix)


def standard_size(engine, label, size):
    """The browser's standard text size at 32 px: the statement's letters
    twice as big as at its default, nothing broken."""
    grown = {test: 2 * letters for test, letters in statements(engine, label, size).items()}
    if engine.name == browser.Browser.name:
        engine.call("Page.setFontSizes", fontSizes={"standard": STANDARD})
        try:
            with web.Visit(engine, label, size) as visit:
                walk(visit, size, grown)
        finally:
            engine.call("Page.setFontSizes", fontSizes={"standard": 16})
    else:
        # The page is Russian: Firefox sizes it by its Cyrillic fonts' setting.
        with firefox.Browser(**web.COMPUTER, preferences={"font.size.variable.x-cyrillic": STANDARD,
                                                          "font.size.variable.x-western": STANDARD}) as own:
            with web.Visit(own, label, size) as visit:
                walk(visit, size, grown)


def text_alone(engine, label, size):
    """Only the letters enlarged, what is sized in pixels left as it is."""
    default = statements(engine, label, size)
    if engine.name == browser.Browser.name:
        smallest = 2 * SMALLEST[size["touch"]]
        own = Chromium({"minimum_font_size": smallest}, **web.COMPUTER)
        grown = {test: max(letters, smallest) for test, letters in default.items()}
    else:
        # The system's text scale, which Firefox takes as text zoom when told to.
        own = firefox.Browser(**web.COMPUTER, preferences={"browser.display.os-zoom-behavior": 2,
                                                           "ui.textScaleFactor": 200})
        grown = {test: 2 * letters for test, letters in default.items()}
    with own:
        with web.Visit(own, label, size) as visit:
            walk(visit, size, grown)


def spacing(engine, label, size):
    """WCAG 1.4.12's text spacing over the page's own."""
    with web.Visit(engine, label, size) as visit:
        walk(visit, size, before=lambda v: check(v.browser.evaluate(SPACING), "the spacing was not put in"))
