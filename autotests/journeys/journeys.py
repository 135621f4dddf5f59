#!/usr/bin/python3
"""Journeys a person takes through the whole running program, on a real X
server with a window manager, driven by keys and the mouse, checked by what
shows on screen, what a screen reader sees and what Orca says.

Usage: journeys.py PROGRAM GROUP
       journeys.py --groups   (each group and the session it runs in, a line each)
Each group is one table of journeys; every row runs the program afresh
unless the group says otherwise."""

import os
import re
import sys
import tempfile
from functools import partial

# The work tree stays as it was checked out: no bytecode of the modules beside them.
sys.dont_write_bytecode = True

# The groups: each is one table of journeys, run by its function
# GROUP_journeys below, and one CTest test, in the session a script beside
# this one makes. CMake takes the list from here (--groups), so a group is
# named in this one place.
GROUPS = {
    "stories": "session.sh",
    "audit": "session.sh",
    "help": "session.sh",
    "keys": "session.sh",
    "about": "session.sh",
    "links": "session.sh",
    "orca": "session.sh",
    "themes": "session.sh",
    "wayland": "wayland.sh",
}

if __name__ == "__main__" and sys.argv[1:] == ["--groups"]:
    # Asked when the build is configured, where no AT-SPI is needed.
    print("\n".join(f"{group} {session}" for group, session in GROUPS.items()))
    sys.exit(0)

import pyatspi  # noqa: E402

from desktop import (Orca, Program, click, extents, find, ink, mouse_over, need, press, showing,  # noqa: E402
                     text_of, wait_for, walk)
from harness import Row, Stuck, check, key, mouse_to, overlap, run_table, screen_pixels  # noqa: E402
import source  # noqa: E402
import stories  # noqa: E402
# The tests by name also for scripts/pictures.py, which takes them from here.
from source import ABOUT, CHOICE, LOVE, MAIN, TESTS, YES_NO, layout  # noqa: E402,F401

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else ""
# The core's stories, written by the build beside the program.
if PROGRAM and os.path.exists(os.path.join(os.path.dirname(os.path.abspath(PROGRAM)), "stories.json")):
    source.use_stories(stories.beside(PROGRAM))


# What a person sees of a test window.

def panel(window, prefix):
    for node in walk(window):
        if node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and node.name.startswith(prefix):
            return node
    return None


def question_number(window):
    """The number in the status bar's question panel."""
    node = panel(window, "Вы отвечаете")
    digits = re.findall(r"\d+", node.name) if node is not None else []
    return int(digits[-1]) if digits else None


def points(window):
    node = panel(window, "Очки: ")
    return node.name if node is not None else None


def screen_state(window):
    """What changes on screen with an answer: the question box and the
    status bar. The controls are looked up once; their texts are read each
    time."""
    box = question_box(window)
    labels = [n for n in walk(window) if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)]
    return lambda: (text_of(box), tuple(n.name for n in labels))


def on_question(window, number):
    wait_for(f"question {number} in the status bar", lambda: question_number(window) == number)


def on_result(window):
    wait_for("the result", lambda: question_box(window).name == "Результат теста")


def question_box(window):
    """The read-only box at the top that holds the question, then the result."""
    boxes = [n for n in walk(window) if n.getRole() == pyatspi.ROLE_TEXT and showing(n)]
    return min(boxes, key=lambda n: extents(n)[1])


def result_box(window):
    """The box that holds the result: the largest one below the question box
    that has text, or the question box itself where there is none."""
    top = question_box(window)
    others = [n for n in walk(window) if n.getRole() == pyatspi.ROLE_TEXT and showing(n)
              and text_of(n) and extents(n)[1] > extents(top)[1]]
    return max(others, key=lambda n: extents(n)[2] * extents(n)[3]) if others else top


def open_test(program, test):
    main = program.window(MAIN)
    click(need(main, pyatspi.ROLE_PUSH_BUTTON, test.opener))
    window = program.active(test.title)
    on_question(window, 1)
    return window


def leave_program(program, window):
    click(find(window, pyatspi.ROLE_PUSH_BUTTON, "Выход из программы"))
    status = program.ended()
    check(status == 0, f"the program ended with status {status}")


def answer_by_key(window, answer_key, count=1):
    """Answers count times with the test's answer key, waiting each time for
    the window to take it."""
    state = screen_state(window)
    for _ in range(count):
        before = state()
        key(answer_key)
        wait_for("the answer to be taken", lambda: state() != before)


class Window:
    """A test window as a story's driver (stories.py): answers by key, the
    commands by click, and what AT-SPI shows of it."""

    def __init__(self, program):
        self.program = program
        self.window = None

    @staticmethod
    def test(name):
        return next(t for t in TESTS if t.id == name)

    def open(self, test):
        self.window = open_test(self.program, self.test(test))

    def answer(self, test, code):
        key(stories.key_for(source.TOLD[0], test, code))

    def restart(self, test):
        click(need(self.window, pyatspi.ROLE_PUSH_BUTTON, layout(self.test(test).layout).texts["restartButton"]))

    def leave(self, test):
        click(need(self.window, pyatspi.ROLE_PUSH_BUTTON, layout(self.test(test).layout).texts["leaveTestButton"]))
        self.program.window(MAIN)

    def seen(self, test):
        window = self.window
        box = question_box(window)
        label = {prefix: panel(window, prefix) for prefix in ("Всего вопросов", "Вы отвечаете", "Очки: ")}
        view = {"heading": box.name, "question": text_of(box),
                "totalPanel": label["Всего вопросов"].name if label["Всего вопросов"] else None,
                "questionPanel": label["Вы отвечаете"].name if label["Вы отвечаете"] else None,
                "pointsPanel": label["Очки: "].name if label["Очки: "] else None}
        # The box below the question: the love scale's always, the
        # multiple-choice result box at the result.
        if test == "love" or (test == "choice" and box.name == "Результат теста"):
            view["lower"] = text_of(result_box(window))
        return view


def tell(program, story):
    stories.tell(story, Window(program))


def stories_journeys():
    """Every story of the core's, by keys: the desktop shows what the page
    shows for the same steps."""
    return run_table([Row(f"{s.name}, by keys", story=s) for s in source.TOLD[1]], run(tell))


def run(journey):
    """Runs a journey on a fresh program, which is ended whatever happens."""
    def runner(**arguments):
        program = Program(PROGRAM)
        try:
            journey(program, **arguments)
        finally:
            program.end()
    return runner


# Help opened from a test and closed each way: the program goes on, and so
# does the test, from the same question.

def close_by_escape(program, viewer):
    program.active(viewer.name)
    key("Escape")


def close_by_button(program, viewer):
    click(find(viewer, pyatspi.ROLE_PUSH_BUTTON, "Закрыть"))


def close_by_title_bar(program, viewer):
    program.active(viewer.name)
    key("alt+F4")  # the window manager's close, as the title bar's box does


def help_beside_test(program, test, close):
    window = open_test(program, test)
    answer_by_key(window, test.key, 2)
    on_question(window, 3)
    click(find(window, pyatspi.ROLE_PUSH_BUTTON, "Справка"))
    viewer = program.window_like("the help viewer", lambda title: "справка" in title)
    placed = extents(viewer), extents(window)
    title = viewer.name
    check(test.help_word in title, f"help opened at «{title}», not at the {test.name} test's topic")
    close(program, viewer)
    program.gone(title)
    check(program.running(), "the program ended when the help viewer closed")
    check(test.title in program.windows(), f"the test is gone: {program.windows()}")
    check(MAIN not in program.windows(), "the main window showed up while the test is open")
    check(question_number(window) == 3, f"the test is at question {question_number(window)}, not 3")
    program.active(test.title)
    answer_by_key(window, test.key)  # the test takes the next answer
    check(overlap(*placed) == 0, f"the help viewer {placed[0]} covered the test {placed[1]}")
    leave_program(program, window)


def help_journeys():
    rows = [Row(f"help from the {t.name} test, closed by {how}", test=t, close=close)
            for t in TESTS
            for how, close in (("Escape", close_by_escape), ("«Закрыть»", close_by_button),
                               ("the window manager", close_by_title_bar))]
    return run_table(rows, run(help_beside_test))


# Stray keys: the last answer by key, then Space or Enter once more, with
# the focus on the answer or on a button that would throw the result away;
# and a focused row that the next question does not use.

def focused_anywhere(program):
    return any(program.focused(w) is not None for w in program.app if w is not None and showing(w))


def result_stays(program, window, test, strays):
    """At the result no control has the focus, so stray keys change nothing:
    the result, its points and the windows stay. Tab then gives a control
    the focus again."""
    check(program.focused(window) is None,
          f"after the last answer the focus is on {program.focused_name(window)}, not on nothing")
    total, said = points(window), text_of(result_box(window))
    for stray in strays:
        key(stray)
        check(program.focused(window) is None, f"{stray} moved the focus to {program.focused_name(window)}")
    # Keys are taken in order: once Tab has moved the focus, the strays
    # before it have been taken as well.
    key("Tab")
    wait_for("Tab to give a control the focus", lambda: focused_anywhere(program))
    pressed = " and ".join(strays)
    check(program.running(), f"the program ended after {pressed}")
    check(program.windows() == [test.title], f"windows on screen after {pressed}: {program.windows()}")
    check(question_box(window).name == "Результат теста" and text_of(result_box(window)) == said,
          f"the result is gone after {pressed}: {question_box(window).name}")
    check(points(window) == total, f"the result changed: {points(window)} after {total}")
    check(program.focused(window) is not None, "Tab gave no control of the test the focus")
    leave_program(program, window)


def stray_key_after_result(program, test, stray):
    window = open_test(program, test)
    first = program.focused_name(window)
    check(first is not None and program.focused(window).getRole() == pyatspi.ROLE_PUSH_BUTTON,
          f"the test opened with the focus on {first}, not on an answer")
    answer_by_key(window, test.key, test.answers - 1)
    on_question(window, test.questions)
    key("space")  # the last answer, on the focused answer button
    on_result(window)
    result_stays(program, window, test, [stray])


def tab_to(program, window, name):
    """Tabs from control to control until the named one has the focus."""
    passed = []
    while (now := program.focused_name(window)) != name:
        check(now not in passed, f"Tab went round without reaching «{name}»: {passed}")
        passed.append(now)
        key("Tab")
        wait_for("Tab to move the focus", lambda: program.focused_name(window) != now)


def stray_keys_after_button(program, test, button):
    """The answers by key with the focus left on a button that leaves or
    restarts the test: at the result that button keeps no focus."""
    window = open_test(program, test)
    tab_to(program, window, button)
    answer_by_key(window, test.key, test.answers - 1)
    on_question(window, test.questions)
    check(program.focused_name(window) == button,
          f"the answers moved the focus from «{button}» to {program.focused_name(window)}")
    answer_by_key(window, test.key)
    on_result(window)
    result_stays(program, window, test, ["space", "Return"])


def stray_key_mid_test(program, keys_before, tabs, expected_focus, expected_question):
    window = open_test(program, CHOICE)
    for k in keys_before:
        answer_by_key(window, k)
    for _ in range(tabs):
        key("Tab")
    wait_for("the focus on row Г", lambda: program.focused_name(window) == "Вариант Г")
    for _ in range(3 if question_number(window) == 3 else 1):
        before = points(window), question_number(window), text_of(question_box(window))
        key("space")
        wait_for("the pick to be taken",
                 lambda: (points(window), question_number(window), text_of(question_box(window))) != before)
    check(program.focused_name(window) == expected_focus,
          f"row Г went out of use and the focus went to {program.focused_name(window)}, not {expected_focus}")
    before = question_number(window)
    key("space")
    wait_for(f"question {expected_question}", lambda: question_number(window) == expected_question)
    check(program.windows() == [CHOICE.title], f"windows on screen: {program.windows()}")
    leave_program(program, window)


def keys_journeys():
    rows = [Row(f"{t.name}: last answer by Space, then {stray}", test=t, stray=stray)
            for t in TESTS for stray in ("space", "Return")]
    failures = run_table(rows, run(stray_key_after_result))
    rows = [Row(f"{t.name}: answers by key with the focus on «{button}», then Space and Enter", test=t, button=button)
            for t in TESTS for button in ("Пройти заново", "Выход из теста")]
    failures += run_table(rows, run(stray_keys_after_button))
    rows = [
        # Question 3's three picks on row Г, then question 4 uses rows А–В.
        Row("multiple choice: three picks on Г, question 4 has no Г",
            keys_before="11", tabs=3, expected_focus="Вариант В", expected_question=5),
        # Question 5 uses rows А–Г; question 6 only А–В.
        Row("multiple choice: Г at question 5, question 6 has no Г",
            keys_before="111111", tabs=3, expected_focus="Вариант В", expected_question=7),
    ]
    return failures + run_table(rows, run(stray_key_mid_test))


# About closed by a key with the mouse resting on a link: every link is navy
# again the next time it shows.

def open_about(program):
    main = program.active(MAIN)
    choose(main, "?", "О программе...")
    return program.active(ABOUT)


def links_of(window):
    return [n for n in walk(window) if n.getRole() == pyatspi.ROLE_LINK]


def choose(main, menu, item):
    """A menu's item chosen with the mouse, as a person does: clicked once the
    menu is drawn. (A menu that Qt already counts as shown may not be on the
    X server yet on a busy machine, and the click would land on the window
    beneath it.)"""
    left, top, width, height = extents(main)
    before = screen_pixels(left, top, width, height)
    click(need(main, pyatspi.ROLE_MENU_ITEM, menu))
    node = need(main, pyatspi.ROLE_MENU_ITEM, item)

    def drawn():
        x, y, w, h = extents(node)
        if x < left or y < top or x + w > left + width or y + h > top + height:
            return True  # beyond the window: nothing of it was there before
        then = [row[x - left:x - left + w] for row in before[y - top:y - top + h]]
        return screen_pixels(x, y, w, h) != then
    wait_for(f"the menu with «{item}» drawn", drawn)
    click(node)


def painted(node):
    return sum(ink(node)) > 0


def about_link_after_key(program, name, close_key):
    try:
        about_link_after_key_once(program, name, close_key)
    finally:
        if ABOUT in program.windows():  # for the next row
            key("Escape")
            program.gone(ABOUT)


def about_link_after_key_once(program, name, close_key):
    about = open_about(program)
    link = find(about, pyatspi.ROLE_LINK, name)
    mouse_over(link)
    wait_for(f"«{name}» to light up", lambda: ink(link)[1] > 0)
    key(close_key)
    program.gone(ABOUT)
    mouse_to(5, 5)
    about = open_about(program)
    links = links_of(about)
    wait_for("About's links to be painted", lambda: all(painted(l) for l in links))
    lit = [l.name for l in links if ink(l)[1] > 0]
    check(not lit, f"after {close_key} on «{name}», lit with the mouse away: {lit}")


def about_journeys():
    program = Program(PROGRAM)
    try:
        about = open_about(program)
        names = [l.name for l in links_of(about)]
        key("Escape")
        program.gone(ABOUT)
        check(len(names) == 5, f"About shows {len(names)} links, not 5")
        rows = [Row(f"About closed by {k} over «{n}»", name=n, close_key=k) for n in names for k in ("Return", "Escape")]
        return run_table(rows, partial(about_link_after_key, program))
    finally:
        program.end()


# A link that cannot be opened (no program for web addresses): the same
# clear note from a link label and from the menu.

def note_shown(program):
    def probe():
        for node in walk(program.app):
            if node.name.startswith("Не удалось открыть адрес") and showing(node):
                return node.name
        return None
    return wait_for("a note that the address could not be opened", probe)


def link_without_opener(program, how):
    main = program.active(MAIN)
    if how == "label":
        link = find(main, pyatspi.ROLE_LINK, "психологическим тестам")
        click(link)
        address = link.description
    else:
        choose(main, "?", "Моя домашняя страница")
        address = find(main, pyatspi.ROLE_LINK, match=lambda n: n.name.endswith(".example")).description
    note = note_shown(program)
    check(address in note, f"the note does not name {address}: {note}")
    check(program.running() and MAIN in program.windows(), "the main window is gone")


def links_journeys():
    empty = tempfile.mkdtemp()  # a PATH with no xdg-open and no browser

    def without_opener(how):
        program = Program(PROGRAM, env={"PATH": empty, "BROWSER": ""})
        try:
            link_without_opener(program, how)
        finally:
            program.end()
    return run_table([Row("no opener: a link label", how="label"),
                      Row("no opener: the home page menu item", how="menu")], without_opener)


# A run of each test under Orca: every question and the result heard once,
# in order.

def heard_in_order(orca, texts, start):
    spoken = orca.spoken()[start:]
    at = 0
    for text in texts:
        hits = [i for i, s in enumerate(spoken) if text in s]
        check(len(hits) == 1, f"Orca said «{text[:60]}» {len(hits)} times")
        check(hits[0] >= at, f"Orca said «{text[:60]}» out of order")
        at = hits[0]


def test_under_orca(orca, test):
    """The test's story to its result under Orca: each question heard as the
    core says it (a later pick of question 3 only as that pick), then the
    result and its points."""
    story = test.story
    program = Program(PROGRAM)
    try:
        start = len(orca.spoken())
        # As a person does: hear the main window first, then open the test.
        wait_for("Orca to present the main window", lambda: any(
            "link" in said or "push button" in said for said in orca.spoken()[start:]))
        window = open_test(program, test)
        expected = []
        for view, code in zip((story.opened, *story.after), story.steps):
            # A later pick says only which pick it is: its sentence, without its stop.
            said = view["spoken"].rstrip(".") if ", выбор " in view["spoken"] else view["question"]
            expected.append(said)
            orca.heard(view["questionPanel"], said)
            answer_by_key(window, stories.key_for(source.TOLD[0], test.id, code))
        on_result(window)
        result = story.result
        shown = [text_of(n) for n in walk(window) if n.getRole() == pyatspi.ROLE_TEXT and showing(n)]
        check(any(text.startswith(test.result) for text in shown), f"no box begins with «{test.result}»: {shown}")
        # The box that holds the result: the one below the question where the test has one.
        said = (result["lower"] or result["question"]).split("\n")[0]
        check(text_of(result_box(window)).split("\n")[0] == said, f"the result box does not begin «{said}»")
        orca.heard("the result", said)
        heard_in_order(orca, expected + [result["pointsPanel"], said], start)
        leave_program(program, window)
        lost = program.lost_objects()
        check(not lost, f"Orca asked for {len(lost)} objects the program no longer had: {lost[0] if lost else ''}")
    finally:
        program.end()


def orca_journeys():
    orca = Orca(os.path.join(os.environ.get("JOURNEY_TMP", tempfile.mkdtemp()), "orca.log"))
    try:
        return run_table([Row(f"{t.name} under Orca", test=t) for t in TESTS], partial(test_under_orca, orca))
    finally:
        orca.stop()


# The program's own look under a desktop theme: qt6ct with a dark colour
# scheme, another style and another general font changes nothing of what the
# main window, a test window and About show; the display scale still counts.

QT6CT = """[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Windows

[Fonts]
fixed="DejaVu Sans Mono,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
general="DejaVu Serif,14,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
"""

LOOKED_AT = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL, pyatspi.ROLE_LINK, pyatspi.ROLE_TEXT,
             pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_STATIC)


def looks(program, title):
    """Every control's pixels in a window, by role, name and place in it."""
    window = program.active(title)
    mouse_to(1, 1)
    wx, wy, ww, wh = extents(window)
    shot = screen_pixels(wx, wy, ww, wh)
    seen = {"window size": (ww, wh)}
    for node in walk(window):
        if node.getRole() in LOOKED_AT and showing(node):
            x, y, w, h = extents(node)
            x, y = x - wx, y - wy
            if w > 0 and h > 0:
                seen[f"{node.getRoleName()} «{node.name}» at {x},{y}"] = [row[x:x + w] for row in shot[y:y + h]]
    return seen


def window_looks(env):
    program = Program(PROGRAM, env=env)
    try:
        seen = {MAIN: looks(program, MAIN)}
        click(need(program.window(MAIN), pyatspi.ROLE_PUSH_BUTTON, LOVE.opener))
        seen[LOVE.title] = looks(program, LOVE.title)
        click(need(program.window(LOVE.title), pyatspi.ROLE_PUSH_BUTTON, "Выход из теста"))
        open_about(program)
        seen[ABOUT] = looks(program, ABOUT)
        key("Escape")
        program.gone(ABOUT)
        return seen
    finally:
        program.end()


def same_look_under_theme(scale):
    config = tempfile.mkdtemp()
    os.makedirs(os.path.join(config, "qt6ct"))
    with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as f:
        f.write(QT6CT)
    scaled = {"QT_SCALE_FACTOR": scale}
    plain = window_looks(scaled)
    themed = window_looks(dict(scaled, QT_QPA_PLATFORMTHEME="qt6ct", XDG_CONFIG_HOME=config))
    width, height = plain[MAIN]["window size"]
    laid_out = layout("mainwindow").client[0]
    check(abs(width - laid_out * float(scale)) <= 2, f"the main window is {width} wide at scale {scale}, not {laid_out}")
    for title, controls in plain.items():
        changed = [what for what, look in controls.items() if themed[title].get(what) != look]
        check(not changed, f"{title} under the theme differs: {changed[:4]}")


def themes_journeys():
    return run_table([Row(f"qt6ct's dark theme at scale {s}", scale=s) for s in ("1", "1.25", "1.5")],
                     same_look_under_theme)


# A smoke run on Wayland, driven as a screen reader drives it (no keys or
# mouse reach a headless compositor): each test to its result with help
# opened and closed beside it, About, and the way out.

def answer_by_press(window, test):
    buttons = [n for n in walk(window) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
               and n.name not in ("Выход из теста", "Пройти заново", "Выход из программы", "Справка")]
    first = buttons[0]
    state = screen_state(window)
    for _ in range(test.answers):
        before = state()
        press(first)
        wait_for("the answer to be taken", lambda: state() != before)


def wayland_journey(program):
    main = program.window(MAIN)
    for test in TESTS:
        press(need(main, pyatspi.ROLE_PUSH_BUTTON, test.opener))
        window = program.window(test.title)
        check(program.windows() == [test.title], f"{test.title} opened beside {program.windows()}")
        answer_by_press(window, test)
        on_result(window)
        press(need(window, pyatspi.ROLE_PUSH_BUTTON, "Справка"))
        viewer = program.window_like("the help viewer", lambda title: "справка" in title)
        title = viewer.name
        press(need(viewer, pyatspi.ROLE_PUSH_BUTTON, "Закрыть"))
        program.gone(title)
        check(program.running(), "the program ended when the help viewer closed")
        check(program.windows() == [test.title], f"after help: {program.windows()}")
        press(need(window, pyatspi.ROLE_PUSH_BUTTON, "Выход из теста"))
        main = program.window(MAIN)
    press(find(main, pyatspi.ROLE_MENU_ITEM, "О программе..."))
    about = program.window(ABOUT)
    check(MAIN in program.windows(), "the main window went away under About")
    press(need(about, pyatspi.ROLE_PUSH_BUTTON, "ОК"))
    program.gone(ABOUT)
    press(need(program.window(MAIN), pyatspi.ROLE_PUSH_BUTTON, "Выход"))
    status = program.ended()
    check(status == 0, f"the program ended with status {status}")


# What a screen reader finds in every window: every button and link named,
# links described by their addresses, the test windows' question box and
# status panels readable.

def audit_window(window, label):
    controls = [n for n in walk(window)
                if n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LINK) and showing(n)]
    check(controls, f"{label}: no buttons seen at all")
    for node in controls:
        check(node.name.strip(), f"{label}: a {node.getRoleName()} without a name")
        if node.getRole() == pyatspi.ROLE_LINK:
            check("example" in node.description, f"{label}: link «{node.name}» does not describe its address")


def audit_journey(program):
    main = program.window(MAIN)
    audit_window(main, MAIN)
    for test in TESTS:
        window = open_test(program, test)
        audit_window(window, test.title)
        check(question_box(window).name == f"Вопрос 1 из {test.questions}",
              f"{test.title}: the question box does not say which question it holds")
        labels = [n.name for n in walk(window) if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)]
        check(f"Всего вопросов: {test.questions}" in labels, f"{test.title}: the status bar is not readable")
        click(find(window, pyatspi.ROLE_PUSH_BUTTON, "Выход из теста"))
        program.window(MAIN)
    about = open_about(program)
    audit_window(about, ABOUT)
    click(find(about, pyatspi.ROLE_PUSH_BUTTON, "ОК"))
    program.gone(ABOUT)
    click(find(program.window(MAIN), pyatspi.ROLE_PUSH_BUTTON, "Выход"))
    status = program.ended()
    check(status == 0, f"the program ended with status {status}")


def audit_journeys():
    return run_table([Row("every window as a screen reader sees it")], run(audit_journey))


def wayland_journeys():
    return run_table([Row("a smoke run on Wayland")], run(wayland_journey))


def journeys_of(group):
    """The function of a group. A function that no group names, or a group
    without one, would never run: that stops every group at once."""
    functions = {name.removesuffix("_journeys"): value for name, value in globals().items()
                 if name.endswith("_journeys") and callable(value)}
    if functions.keys() != GROUPS.keys():
        sys.exit(f"journeys.py: functions of no group: {sorted(functions.keys() - GROUPS.keys())}; "
                 f"groups without a function: {sorted(GROUPS.keys() - functions.keys())}")
    return functions[group]


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in GROUPS:
        sys.exit(f"usage: journeys.py PROGRAM {{{','.join(GROUPS)}}}\n       journeys.py --groups")
    try:
        failed = journeys_of(sys.argv[2])()
    except Stuck as stuck:
        print(f"STUCK {stuck}")
        failed = 1
    sys.exit(1 if failed else 0)
