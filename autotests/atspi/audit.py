#!/usr/bin/python3
"""Walks the running program over AT-SPI, as a screen reader sees it, opening
every window in turn: every button and link must have a name, and each test
window must present its question box and status panels."""

import sys
import time

import pyatspi

TIMEOUT = 15


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"timed out waiting for {what}")


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "mirveta":
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window(app, title):
    for w in app:
        if w is not None and w.name == title and showing(w):
            return w
    return None


def find(root, role, name):
    for node in walk(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Click", "SetFocus") or i == action.nActions - 1:
            action.doAction(i)
            return
    sys.exit(f"{node.name}: no action to press")


problems = []


def audit(win, label):
    buttons = 0
    for node in walk(win):
        role = node.getRole()
        if role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LINK) and showing(node):
            buttons += 1
            if not node.name.strip():
                problems.append(f"{label}: a {node.getRoleName()} without a name")
            if role == pyatspi.ROLE_LINK and "example" not in node.description:
                problems.append(f"{label}: link '{node.name}' does not describe its address")
    if buttons == 0:
        problems.append(f"{label}: no buttons seen at all")
    print(f"{label}: {buttons} buttons and links, all named" if not problems else f"{label}: checked")


def audit_test(app, main, opener, title, total):
    press(find(main, pyatspi.ROLE_PUSH_BUTTON, opener))
    win = wait_for(title, lambda: window(app, title))
    audit(win, title)
    texts = [n for n in walk(win) if n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PARAGRAPH)]
    if not any(n.name.startswith("Вопрос 1 из ") for n in texts):
        problems.append(f"{title}: the question box does not say which question it holds")
    labels = [n.name for n in walk(win) if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)]
    if f"Всего вопросов: {total}" not in labels:
        problems.append(f"{title}: the status bar is not readable")
    press(find(win, pyatspi.ROLE_PUSH_BUTTON, "Выход из теста"))
    wait_for("the main window again", lambda: window(app, "Мирвета."))


def main():
    app = wait_for("the program on the accessibility bus", program)
    main_window = wait_for("the main window", lambda: window(app, "Мирвета."))
    audit(main_window, "Мирвета.")
    audit_test(app, main_window, "Первый тест", 'Психологический тест "Любишь или любит?"', 14)
    audit_test(app, main_window, "Второй тест", 'Психологический тест "Ты и секс".', 20)
    audit_test(app, main_window, "Третий тест", 'Психологический тест "Насколько сильно ваше сексуальное влечение?"', 23)

    about_item = wait_for("the About menu item", lambda: find(main_window, pyatspi.ROLE_MENU_ITEM, "О программе..."))
    press(about_item)
    about = wait_for("the About window", lambda: window(app, "О программе..."))
    audit(about, "О программе...")
    press(find(about, pyatspi.ROLE_PUSH_BUTTON, "ОК"))

    press(find(main_window, pyatspi.ROLE_PUSH_BUTTON, "Выход"))
    for p in problems:
        print("PROBLEM:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
