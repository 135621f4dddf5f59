"""The stories every driver tells: open a test, answer with these codes
(by keys, clicks, taps or a screen reader's presses), restart, leave and
open it again, and after each step see what the core says the window
shows. The stories and their views are the build's (stories.json, written
by autotests/stories.cpp from the core), so that no driver keeps a table of
the tests of its own.

A driver tells a story through an object with these methods, each of
which waits for nothing:
    open(test)            opens the test from the main window
    answer(test, code)    presses answer `code` (1 = the first)
    restart(test)         presses «Пройти заново»
    leave(test)           leaves the test for the main window
    seen(test)            what the window shows now, as a dict with any of
                          the keys of a view (FIELDS) the driver can read
tell() does each step, then waits until what is seen is what the core says."""

import json
import os
import subprocess
from dataclasses import dataclass

import harness
from harness import check

# What a view holds, as stories.json writes it.
FIELDS = ("heading", "title", "question", "lower", "finished", "resultPanel", "totalPanel", "questionPanel", "pointsPanel",
          "enabled", "options", "spoken")


@dataclass(frozen=True)
class Story:
    name: str
    test: str        # "love", "choice" or "yesno"
    kind: str        # "result": a whole run to the result; "panels": restarting and opening again
    steps: tuple     # answer codes, "restart" or "reopen"
    opened: dict     # the view once the test is opened
    after: tuple     # the view after each step

    @property
    def result(self):
        return self.after[-1]


@dataclass(frozen=True)
class Tests:
    title: str       # a page's title where it shows no test
    questions: dict  # test: its number of questions
    keys: dict       # test: each answer's keys, answer 1 first (letters as capitals)
    help_topics: dict


def parse(text):
    data = json.loads(text)
    tests = data["tests"]
    stories = [Story(s["name"], s["test"], s["kind"], tuple(s["steps"]), s["opened"], tuple(s["after"]))
               for s in data["stories"]]
    return Tests(data["title"], {t: v["questions"] for t, v in tests.items()}, {t: v["keys"] for t, v in tests.items()},
                 {t: v["helpTopic"] for t, v in tests.items()}), stories


def load(path):
    """The tests and stories of a build's stories.json."""
    with open(path, encoding="utf-8") as f:
        return parse(f.read())


def beside(path):
    """stories.json beside a file of the build (the program, the page's folder)."""
    return load(os.path.join(os.path.dirname(os.path.abspath(path)), "stories.json"))


def from_program(command, out):
    """The stories written by the build's stories program, run by `command`
    (a list, the program's path last) into `out` (a path as the program
    names files)."""
    subprocess.run([*command, out[0]], check=True, capture_output=True)
    return load(out[1])


def key_for(tests, test, code, turn=0):
    """A key that presses answer `code`: its digit by default (the last of
    its keys), or its keys in turn."""
    keys = tests.keys[test][code - 1]
    return keys[-1 - turn % len(keys)]


def different(seen, expected):
    """The fields a driver sees that are not what the core says, as text;
    empty when all agree. A lower box the core leaves as it is (None) is
    not compared."""
    wrong = []
    for field, value in seen.items():
        want = expected[field]
        if field == "lower" and want is None:
            continue
        if value != want:
            wrong.append(f"{field}: «{value}», the core says «{want}»")
    return "; ".join(wrong)


def number(panel):
    digits = (panel or "").rsplit(" ", 1)[-1]
    return int(digits) if digits.isdigit() else None


def wait_seen(driver, story, view, what, answered=False):
    last = {}

    def probe():
        nonlocal last
        last = driver.seen(story.test)
        if answered:
            # A press taken twice shows as a question skipped: that fails at once.
            seen_at, story_at = number(last.get("questionPanel")), number(view["questionPanel"])
            check(seen_at is None or seen_at <= story_at,
                  f"{story.name}, {what}: the window is past the story: {different(last, view)}")
        return not different(last, view)
    try:
        harness.wait_for(f"{story.name}: {what}", probe, not_yet=getattr(driver, "not_yet", None))
    except harness.Stuck:
        check(False, f"{story.name}, {what}: {different(last, view)}")


def tell(story, driver, opened=True):
    """Tells a story through a driver, checking the window after each step.
    With opened=False the test is open already."""
    if opened:
        driver.open(story.test)
    wait_seen(driver, story, story.opened, "opened")
    for at, (step, view) in enumerate(zip(story.steps, story.after), 1):
        if step == "restart":
            driver.restart(story.test)
        elif step == "reopen":
            driver.leave(story.test)
            driver.open(story.test)
        else:
            driver.answer(story.test, step)
        wait_seen(driver, story, view, f"step {at} ({step})", answered=isinstance(step, int))


def results(stories, test=None):
    """The stories that take a test to its result."""
    return [s for s in stories if s.kind == "result" and (test is None or s.test == test)]
