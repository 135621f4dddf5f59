"""What a person does with the keyboard, the mouse and a finger, as W3C
WebDriver's actions say it: the same for Firefox (over WebDriver BiDi) and
WebKit (over classic WebDriver), each of which sends them its own way
(its _act)."""

# Keys by the names the journeys use, as WebDriver codes.
KEYS = {"Enter": "\ue007", "Escape": "\ue00c", "Tab": "\ue004", "F1": "\ue031", "ArrowDown": "\ue015",
        "ArrowUp": "\ue013", "ArrowLeft": "\ue012", "ArrowRight": "\ue014", "Home": "\ue011", "End": "\ue010"}
ALT = "\ue00a"


class Person:
    """key(), alt_key(), click() and tap() made of _act(source), which a
    driver gives."""

    def _act(self, source):
        raise NotImplementedError

    def key(self, key):
        value = KEYS.get(key, key)
        self._act({"type": "key", "id": "keyboard", "actions": [{"type": "keyDown", "value": value},
                                                                 {"type": "keyUp", "value": value}]})

    def alt_key(self, key):
        """Alt and a key, as a keyboard gives them."""
        self._act({"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": ALT}, {"type": "keyDown", "value": key},
            {"type": "keyUp", "value": key}, {"type": "keyUp", "value": ALT}]})

    def _press(self, kind, x, y):
        self._act({"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                   "actions": [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y)), "origin": "viewport"},
                               {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]})

    def click(self, x, y):
        self._press("mouse", x, y)

    def tap(self, x, y):
        self._press("touch", x, y)
