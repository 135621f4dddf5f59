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


# What the core says of the tests and the stories through them (stories.py),
# once a journey has said where its build wrote them.
TOLD = None


def use_stories(told):
    """The build's tests and stories (stories.load()), for Test below."""
    global TOLD
    TOLD = told


@dataclass(frozen=True)
class Test:
    """A test as its window's layout shows it; its questions, keys and
    result are the core's (TOLD)."""
    name: str          # in the journeys' reports
    id: str            # in the core's stories
    layout: str        # its window's layout: LAYOUT.ui
    button: str        # its button in the main window, by object name
    help_word: str     # a word of the help viewer's title at the test's topic
    result_box: str    # the text box that holds the result, by object name

    @property
    def title(self):
        return layout(self.layout).title

    @property
    def opener(self):
        """What its button in the main window says."""
        return layout("mainwindow").texts[self.button]

    @property
    def story(self):
        """The story from question 1 to the result by the first answer each time."""
        return next(s for s in TOLD[1] if s.test == self.id and s.kind == "result")

    @property
    def questions(self):
        return TOLD[0].questions[self.id]

    @property
    def answers(self):
        """Answer presses from question 1 to the result (a question may take several)."""
        return len(self.story.steps)

    @property
    def key(self):
        """The key of the story's answer, which every question takes."""
        return TOLD[0].keys[self.id][self.story.steps[0] - 1][-1]

    @property
    def result(self):
        """How the result box begins at the story's end."""
        view = self.story.result
        return (view["question"] if self.result_box == "questionBox" else view["lower"]).split("\n")[0]


LOVE = Test("love scale", "love", "lovescalewindow", "loveScaleButton", "Любишь", "questionBox")
CHOICE = Test("multiple choice", "choice", "multiplechoicewindow", "multipleChoiceButton", "Ты и секс", "resultBox")
YES_NO = Test("yes-no", "yesno", "yesnowindow", "yesNoButton", "влечение", "questionBox")
TESTS = [LOVE, CHOICE, YES_NO]


if __name__ == "__main__":
    sys.exit("a library for the journeys, not a program")
