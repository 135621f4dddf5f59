#include "dom.h"

#include <string_view>

// Each function below is a few lines of JavaScript in page.js, imported
// from its module "page". A text goes either way as where it starts in the
// program's memory and how many bytes of UTF-8 it has. A text handed back
// is written into the caller's room; when it does not fit, a larger room is
// asked for and the text asked for again.

namespace {

using Text = std::string_view;

#define FROM_PAGE(name) __attribute__((import_module("page"), import_name(name)))

extern "C" {
FROM_PAGE("exists") int pageExists(const char *id, int idSize);
FROM_PAGE("make") int pageMake(const char *id, int idSize, const char *before, int beforeSize);
FROM_PAGE("text") int pageText(const char *id, int idSize, char *out, int room);
FROM_PAGE("setText") void pageSetText(const char *id, int idSize, const char *text, int textSize);
FROM_PAGE("property") int pageProperty(const char *id, int idSize, const char *name, int nameSize);
FROM_PAGE("setProperty") void pageSetProperty(const char *id, int idSize, const char *name, int nameSize, int on);
FROM_PAGE("setClass") void pageSetClass(const char *id, int idSize, const char *name, int nameSize, int on);
FROM_PAGE("attribute")
int pageAttribute(const char *id, int idSize, const char *name, int nameSize, char *out, int room);
FROM_PAGE("setAttribute")
void pageSetAttribute(const char *id, int idSize, const char *name, int nameSize, const char *value, int valueSize);
FROM_PAGE("call") void pageCall(const char *id, int idSize, const char *method, int methodSize);
FROM_PAGE("say") void pageSay(const char *text, int textSize);
FROM_PAGE("focused") int pageFocused(const char *what, int whatSize, char *out, int room);
// An empty id keeps the element that has the focus.
FROM_PAGE("keep") void pageKeep(const char *id, int idSize);
FROM_PAGE("kept") int pageKept(int focus, int forget);
FROM_PAGE("menuItem")
int pageMenuItem(const char *menu, int menuSize, const char *what, int whatSize, int index, char *out, int room);
FROM_PAGE("event")
int pageEvent(const char *what, int whatSize, const char *name, int nameSize, char *out, int room);
}

#undef FROM_PAGE

// A text and its size, as the imports take them.
#define TEXT(t) (t).data(), int((t).size())

// A text handed back by one of the functions above.
template<typename Ask>
std::string received(Ask ask)
{
    std::string s(64, '\0');
    int length = ask(s.data(), int(s.size()));
    if (length > int(s.size())) {
        s.resize(std::size_t(length));
        length = ask(s.data(), int(s.size()));
    }
    s.resize(std::size_t(length));
    return s;
}

std::string focused(Text what)
{
    return received([&](char *out, int room) { return pageFocused(TEXT(what), out, room); });
}

std::string menuItem(Text menu, Text what, int index = 0)
{
    return received([&](char *out, int room) { return pageMenuItem(TEXT(menu), TEXT(what), index, out, room); });
}

std::string event(Text what, Text name = {})
{
    return received([&](char *out, int room) { return pageEvent(TEXT(what), TEXT(name), out, room); });
}

void call(std::string_view id, Text method)
{
    pageCall(TEXT(id), TEXT(method));
}

bool property(std::string_view id, Text name)
{
    return pageProperty(TEXT(id), TEXT(name));
}

void setProperty(std::string_view id, Text name, bool on)
{
    pageSetProperty(TEXT(id), TEXT(name), on);
}

} // namespace

namespace web::dom {

bool exists(std::string_view id)
{
    return pageExists(TEXT(id));
}

bool make(std::string_view id, std::string_view before)
{
    return pageMake(TEXT(id), TEXT(before)) != 0;
}

std::string text(std::string_view id)
{
    return received([&](char *out, int room) { return pageText(TEXT(id), out, room); });
}

void setText(std::string_view id, std::string_view text)
{
    pageSetText(TEXT(id), TEXT(text));
}

bool hidden(std::string_view id)
{
    return property(id, "hidden");
}

void setHidden(std::string_view id, bool hidden)
{
    setProperty(id, "hidden", hidden);
}

bool disabled(std::string_view id)
{
    return property(id, "disabled");
}

void setDisabled(std::string_view id, bool disabled)
{
    setProperty(id, "disabled", disabled);
}

void setClass(std::string_view id, std::string_view name, bool on)
{
    pageSetClass(TEXT(id), TEXT(name), on);
}

std::string attribute(std::string_view id, std::string_view name)
{
    return received([&](char *out, int room) { return pageAttribute(TEXT(id), TEXT(name), out, room); });
}

void setAttribute(std::string_view id, std::string_view name, std::string_view value)
{
    pageSetAttribute(TEXT(id), TEXT(name), TEXT(value));
}

void focus(std::string_view id)
{
    call(id, "focus");
}

bool isOpen(std::string_view id)
{
    return property(id, "open");
}

void showModal(std::string_view id)
{
    call(id, "showModal");
}

void close(std::string_view id)
{
    call(id, "close");
}

void say(std::string_view text)
{
    pageSay(TEXT(text));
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
    pageKeep(nullptr, 0);
}

void keep(std::string_view id)
{
    pageKeep(TEXT(id));
}

bool kept()
{
    return pageKept(false, false) != 0;
}

bool focusKept()
{
    return pageKept(true, true) == 1;
}

int menuItemCount(std::string_view menu)
{
    return pageMenuItem(TEXT(menu), TEXT(Text("count")), 0, nullptr, 0);
}

int focusedMenuItem(std::string_view menu)
{
    return pageMenuItem(TEXT(menu), TEXT(Text("focused")), 0, nullptr, 0);
}

void focusMenuItem(std::string_view menu, int index)
{
    menuItem(menu, "focus", index);
}

std::string menuItemLetter(std::string_view menu, int index)
{
    return menuItem(menu, "letter", index);
}

void pressMenuItem(std::string_view menu, int index)
{
    menuItem(menu, "press", index);
}

bool findTarget(std::string_view selector)
{
    return !event("find", selector).empty();
}

std::string targetId()
{
    return event("id");
}

std::string targetData(std::string_view name)
{
    return event("data", name);
}

std::string targetAttribute(std::string_view name)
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
