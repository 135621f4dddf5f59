"""What the journeys know of the program from its source, written once for
the journeys through the Linux program and through the Windows one: each
window's layout (its .ui beside its code: size, title, where each control is and what
it says) and the three tests. Needs neither X nor AT-SPI."""

import os
import sys
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass
from functools import lru_cache

# The top of the work tree this file is in.
SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


@dataclass(frozen=True)
class Layout:
    client: tuple    # the window's inside as laid out: (width, height)
    controls: dict   # object name: (left, top, width, height) in the inside
    texts: dict      # object name: the text a control shows
    title: str


# Where each window's layout is: beside its code.
FOLDERS = ("shell", "testwindows")


def layout_file(name):
    """The path of a window's layout, NAME.ui."""
    for folder in FOLDERS:
        path = os.path.join(SOURCE, folder, f"{name}.ui")
        if os.path.exists(path):
            return path
    raise FileNotFoundError(f"no layout {name}.ui in {', '.join(FOLDERS)}")


@lru_cache(maxsize=None)
def layout(name):
    """The layout of a window, NAME.ui."""
    tree = ElementTree.parse(layout_file(name))
    top = tree.getroot().find("widget")

    def rect(widget):
        r = widget.find("property[@name='geometry']/rect")
        if r is None:
            return None
        return tuple(int(r.find(k).text) for k in ("x", "y", "width", "height"))

    controls, texts = {}, {}

    def walk(widget, left, top_):
        for child in widget.findall("widget"):
            text = child.find("property[@name='text']/string")
            if text is not None and text.text:
                texts[child.get("name")] = text.text
            r = rect(child)
            if r is None:
                continue
            box = (left + r[0], top_ + r[1], r[2], r[3])
            controls[child.get("name")] = box
            walk(child, box[0], box[1])

    central = top.find("widget[@name='centralwidget']")
    walk(central if central is not None else top, 0, 0)
    size = rect(top)
    title = top.find("property[@name='windowTitle']/string")
    return Layout((size[2], size[3]), controls, texts, (title.text or "") if title is not None else "")


MAIN = layout("mainwindow").title
ABOUT = layout("aboutwindow").title


@dataclass(frozen=True)
class Test:
    name: str          # in the journeys' reports
    layout: str        # its window's layout: LAYOUT.ui
    button: str        # its button in the main window, by object name
    questions: int
    answers: int       # answer presses from question 1 to the result (a question may take several)
    key: str           # an answer key that every question takes
    help_word: str     # a word of the help viewer's title at the test's topic
    result_box: str    # the text box that holds the result, by object name
    result: str        # how the result begins after the key at every question

    @property
    def title(self):
        return layout(self.layout).title

    @property
    def opener(self):
        """What its button in the main window says."""
        return layout("mainwindow").texts[self.button]


LOVE = Test("love scale", "lovescalewindow", "loveScaleButton", 14, 14, "1", "Любишь", "questionBox",
            "Поздравляю, Вы прошли тест")
CHOICE = Test("multiple choice", "multiplechoicewindow", "multipleChoiceButton", 20, 22, "1", "Ты и секс", "resultBox",
              "Секс правит Вашей жизнью")
YES_NO = Test("yes-no", "yesnowindow", "yesNoButton", 23, 23, "1", "влечение", "questionBox",
              "У вас очень сильное сексуальное влечение")
TESTS = [LOVE, CHOICE, YES_NO]


if __name__ == "__main__":
    sys.exit("a library for the journeys, not a program")
