#!/usr/bin/python3
"""Draws the README's pictures of every window from the running program, on
a desktop of its own: bash autotests/journeys/session.sh /usr/bin/python3
scripts/pictures.py build/mirveta docs"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "autotests", "journeys"))

import pyatspi  # noqa: E402
from desktop import Program, click, key, mouse_to, need  # noqa: E402
from journeys import ABOUT, CHOICE, LOVE, MAIN, YES_NO, answer_by_key, open_about, open_test  # noqa: E402


def picture(program, title, path):
    """The window's client area, as it shows with the mouse away."""
    program.active(title)
    mouse_to(1, 1)
    window = subprocess.run(["xdotool", "getactivewindow"], check=True, capture_output=True, text=True).stdout.strip()
    subprocess.run(["import", "-window", window, "-depth", "8", path], check=True)


def main(program_path, folder):
    program = Program(program_path)
    try:
        picture(program, MAIN, os.path.join(folder, "main-window.png"))
        # Each test: a question after the keys before, then the result.
        scenes = [
            (LOVE, "love-scale", "", "12341234123412"),
            (CHOICE, "multiple-choice", "11", "1" * 20),
            (YES_NO, "yes-no", "", "12211111111111111111111"),
        ]
        for test, name, before, rest in scenes:
            window = open_test(program, test)
            for k in before:
                answer_by_key(window, k)
            picture(program, test.title, os.path.join(folder, f"{name}.png"))
            for k in rest:
                answer_by_key(window, k)
            picture(program, test.title, os.path.join(folder, f"{name}-result.png"))
            click(need(window, pyatspi.ROLE_PUSH_BUTTON, "Выход из теста"))
        open_about(program)
        picture(program, ABOUT, os.path.join(folder, "about.png"))
        key("Escape")
    finally:
        program.end()


if __name__ == "__main__":
    main(*sys.argv[1:3])
