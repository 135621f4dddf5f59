#pragma once

// What the view asks of the browser's document: elements named by their
// ids, the element that has the focus, and the event being handled. A few
// plain imported functions, so the page carries no general binding layer.

#include <string>

namespace web::dom {

bool exists(const std::string &id);
// Makes a window the page does not start with from its markup (page.js),
// before the element `before`; nothing when it is there already.
void make(const std::string &id, const std::string &before);
std::string text(const std::string &id);
// Sets the text only when it differs, so a screen reader is not told of
// a change that is none.
void setText(const std::string &id, const std::string &text);
bool hidden(const std::string &id);
void setHidden(const std::string &id, bool hidden);
bool disabled(const std::string &id);
void setDisabled(const std::string &id, bool disabled);
void setClass(const std::string &id, const std::string &name, bool on);
std::string attribute(const std::string &id, const std::string &name);
void setAttribute(const std::string &id, const std::string &name, const std::string &value);
void focus(const std::string &id);

// Dialogs.
bool isOpen(const std::string &id);
void showModal(const std::string &id);
void close(const std::string &id);

// What a screen reader hears, once.
void say(const std::string &text);

// The element with the focus.
std::string focusedId();
// The menu (role "menu") the focus is in, by id; empty when none.
std::string focusedMenu();
bool focusedIsMenuTitle();
// The focus kept to be given back later, by the element itself: it may
// have no id.
void keepFocused();
void keep(const std::string &id);
bool kept();
// Gives the focus back to the kept element when it is still in the page
// (and not the body); false when it could not.
bool focusKept();

// A menu's items, in order.
int menuItemCount(const std::string &menu);
int focusedMenuItem(const std::string &menu);
void focusMenuItem(const std::string &menu, int index);
// The item's underlined letter, in capitals.
std::string menuItemLetter(const std::string &menu, int index);
void pressMenuItem(const std::string &menu, int index);

// The event being handled, and the element it came through that matches a
// selector (closest to its target), which the target* functions read.
bool findTarget(const std::string &selector);
std::string targetId();
std::string targetData(const std::string &name);
std::string targetAttribute(const std::string &name);
// The key, a character in capitals or a key's name ("F1", "ArrowDown").
std::string eventKey();
bool eventModified(); // Ctrl, Alt or Meta held
bool eventByKey();    // a click made by a key, not by a pointer
std::string eventTargetId();
void preventDefault();

} // namespace web::dom
