#include "dom.h"

#include <emscripten/emscripten.h>

// Each function below is a few lines of JavaScript. A text handed back is
// written into the caller's room; the length it needs comes back, so that a
// room too small is made larger and the text asked for again.

namespace {

EM_JS(int, jsExists, (const char *id), { return document.getElementById(UTF8ToString(id)) ? 1 : 0; });
EM_JS(void, jsMake, (const char *id, const char *before), { Module["make"](UTF8ToString(id), UTF8ToString(before)); });
EM_JS(int, jsText, (const char *id, char *out, int room), {
    var e = document.getElementById(UTF8ToString(id));
    var s = e ? e.textContent : "";
    stringToUTF8(s, out, room);
    return lengthBytesUTF8(s);
});
EM_JS(void, jsSetText, (const char *id, const char *text), {
    var e = document.getElementById(UTF8ToString(id));
    var s = UTF8ToString(text);
    if (e && e.textContent !== s) e.textContent = s;
});
EM_JS(int, jsProperty, (const char *id, const char *name), {
    var e = document.getElementById(UTF8ToString(id));
    return e && e[UTF8ToString(name)] ? 1 : 0;
});
EM_JS(void, jsSetProperty, (const char *id, const char *name, int on), {
    var e = document.getElementById(UTF8ToString(id));
    if (e) e[UTF8ToString(name)] = !!on;
});
EM_JS(void, jsSetClass, (const char *id, const char *name, int on), {
    var e = document.getElementById(UTF8ToString(id));
    if (e) e.classList.toggle(UTF8ToString(name), !!on);
});
EM_JS(int, jsAttribute, (const char *id, const char *name, char *out, int room), {
    var e = document.getElementById(UTF8ToString(id));
    var s = (e && e.getAttribute(UTF8ToString(name))) || "";
    stringToUTF8(s, out, room);
    return lengthBytesUTF8(s);
});
EM_JS(void, jsSetAttribute, (const char *id, const char *name, const char *value), {
    var e = document.getElementById(UTF8ToString(id));
    if (e) e.setAttribute(UTF8ToString(name), UTF8ToString(value));
});
EM_JS(void, jsCall, (const char *id, const char *method), {
    var e = document.getElementById(UTF8ToString(id));
    if (e) e[UTF8ToString(method)]();
});
EM_JS(void, jsSay, (const char *text), { Module["say"](UTF8ToString(text)); });

EM_JS(int, jsFocused, (const char *what, char *out, int room), {
    var f = document.activeElement;
    var s = "";
    if (f) {
        what = UTF8ToString(what);
        if (what === "id") s = f.id;
        else if (what === "menu") s = (f.closest("[role=menu]") || {}).id || "";
        else if (what === "title") s = f.classList.contains("menu-title") ? "1" : "";
    }
    stringToUTF8(s, out, room);
    return lengthBytesUTF8(s);
});
EM_JS(void, jsKeep, (const char *id), {
    Module["kept"] = id ? document.getElementById(UTF8ToString(id)) : document.activeElement;
});
EM_JS(int, jsKept, (int focus, int forget), {
    var e = Module["kept"];
    var back = !!e && e.isConnected && e !== document.body;
    if (back && focus) e.focus();
    if (forget) Module["kept"] = null;
    return e ? (back ? 1 : 2) : 0;
});

// A menu's items: how many, which has the focus (-1 for none), and the
// item at an index focused, pressed or its letter given back.
EM_JS(int, jsMenuItem, (const char *menu, const char *what, int index, char *out, int room), {
    var list = document.getElementById(UTF8ToString(menu));
    var items = list ? list.querySelectorAll("[role=menuitem]") : [];
    var item = items[index];
    var s = "";
    what = UTF8ToString(what);
    if (what === "count") return items.length;
    if (what === "focused") return Array.prototype.indexOf.call(items, document.activeElement);
    if (what === "focus") item && item.focus();
    else if (what === "press") item && item.click();
    else if (what === "letter" && item) {
        var u = item.querySelector("u");
        s = u ? u.textContent.toUpperCase() : "";
    }
    stringToUTF8(s, out, room);
    return lengthBytesUTF8(s);
});

EM_JS(int, jsEvent, (const char *what, const char *name, char *out, int room), {
    var e = Module["event"];
    var t = Module["target"];
    var s = "";
    what = UTF8ToString(what);
    name = UTF8ToString(name);
    if (what === "find") {
        t = Module["target"] = e.target.closest ? e.target.closest(name) : null;
        s = t ? "1" : "";
    } else if (what === "id") s = (t && t.id) || "";
    else if (what === "data") s = (t && t.dataset[name]) || "";
    else if (what === "attribute") s = (t && t.getAttribute(name)) || "";
    else if (what === "key") s = e.key && e.key.length === 1 ? e.key.toUpperCase() : e.key || "";
    else if (what === "modified") s = e.ctrlKey || e.altKey || e.metaKey ? "1" : "";
    else if (what === "by-key") s = e.detail === 0 ? "1" : "";
    else if (what === "target-id") s = e.target.id || "";
    else if (what === "prevent") e.preventDefault();
    stringToUTF8(s, out, room);
    return lengthBytesUTF8(s);
});

// A text handed back by one of the functions above.
template<typename Ask>
std::string received(Ask ask)
{
    std::string s(64, '\0');
    int length = ask(s.data(), int(s.size()) + 1);
    if (length > int(s.size())) {
        s.resize(std::size_t(length));
        length = ask(s.data(), int(s.size()) + 1);
    }
    s.resize(std::size_t(length));
    return s;
}

std::string focused(const char *what)
{
    return received([&](char *out, int room) { return jsFocused(what, out, room); });
}

std::string menuItem(const std::string &menu, const char *what, int index = 0)
{
    return received([&](char *out, int room) { return jsMenuItem(menu.c_str(), what, index, out, room); });
}

std::string event(const char *what, const std::string &name = {})
{
    return received([&](char *out, int room) { return jsEvent(what, name.c_str(), out, room); });
}

} // namespace

namespace web::dom {

bool exists(const std::string &id)
{
    return jsExists(id.c_str());
}

void make(const std::string &id, const std::string &before)
{
    jsMake(id.c_str(), before.c_str());
}

std::string text(const std::string &id)
{
    return received([&](char *out, int room) { return jsText(id.c_str(), out, room); });
}

void setText(const std::string &id, const std::string &text)
{
    jsSetText(id.c_str(), text.c_str());
}

bool hidden(const std::string &id)
{
    return jsProperty(id.c_str(), "hidden");
}

void setHidden(const std::string &id, bool hidden)
{
    jsSetProperty(id.c_str(), "hidden", hidden);
}

bool disabled(const std::string &id)
{
    return jsProperty(id.c_str(), "disabled");
}

void setDisabled(const std::string &id, bool disabled)
{
    jsSetProperty(id.c_str(), "disabled", disabled);
}

void setClass(const std::string &id, const std::string &name, bool on)
{
    jsSetClass(id.c_str(), name.c_str(), on);
}

std::string attribute(const std::string &id, const std::string &name)
{
    return received([&](char *out, int room) { return jsAttribute(id.c_str(), name.c_str(), out, room); });
}

void setAttribute(const std::string &id, const std::string &name, const std::string &value)
{
    jsSetAttribute(id.c_str(), name.c_str(), value.c_str());
}

void focus(const std::string &id)
{
    jsCall(id.c_str(), "focus");
}

bool isOpen(const std::string &id)
{
    return jsProperty(id.c_str(), "open");
}

void showModal(const std::string &id)
{
    jsCall(id.c_str(), "showModal");
}

void close(const std::string &id)
{
    jsCall(id.c_str(), "close");
}

void say(const std::string &text)
{
    jsSay(text.c_str());
}

std::string focusedId()
{
    return focused("id");
}

std::string focusedMenu()
{
    return focused("menu");
}

bool focusedIsMenuTitle()
{
    return !focused("title").empty();
}

void keepFocused()
{
    jsKeep(nullptr);
}

void keep(const std::string &id)
{
    jsKeep(id.c_str());
}

bool kept()
{
    return jsKept(false, false) != 0;
}

bool focusKept()
{
    return jsKept(true, true) == 1;
}

int menuItemCount(const std::string &menu)
{
    return jsMenuItem(menu.c_str(), "count", 0, nullptr, 0);
}

int focusedMenuItem(const std::string &menu)
{
    return jsMenuItem(menu.c_str(), "focused", 0, nullptr, 0);
}

void focusMenuItem(const std::string &menu, int index)
{
    menuItem(menu, "focus", index);
}

std::string menuItemLetter(const std::string &menu, int index)
{
    return menuItem(menu, "letter", index);
}

void pressMenuItem(const std::string &menu, int index)
{
    menuItem(menu, "press", index);
}

bool findTarget(const std::string &selector)
{
    return !event("find", selector).empty();
}

std::string targetId()
{
    return event("id");
}

std::string targetData(const std::string &name)
{
    return event("data", name);
}

std::string targetAttribute(const std::string &name)
{
    return event("attribute", name);
}

std::string eventKey()
{
    return event("key");
}

bool eventModified()
{
    return !event("modified").empty();
}

bool eventByKey()
{
    return !event("by-key").empty();
}

std::string eventTargetId()
{
    return event("target-id");
}

void preventDefault()
{
    event("prevent");
}

} // namespace web::dom
