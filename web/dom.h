#pragma once

// What the view asks of the browser's document: elements named by their
// ids, the element that has the focus, and the event being handled. A few
// plain imported functions, so the page carries no general binding layer.

#include <string>
#include <string_view>

namespace web::dom {

bool exists(std::string_view id);
// Makes a window the page does not start with from its markup (page.js),
// before the element `before`; nothing when it is there already. True
// when it made it now.
bool make(std::string_view id, std::string_view before);
std::string text(std::string_view id);
// Sets the text only when it differs, so a screen reader is not told of
// a change that is none.
void setText(std::string_view id, std::string_view text);
bool hidden(std::string_view id);
void setHidden(std::string_view id, bool hidden);
bool disabled(std::string_view id);
void setDisabled(std::string_view id, bool disabled);
void setClass(std::string_view id, std::string_view name, bool on);
std::string attribute(std::string_view id, std::string_view name);
void setAttribute(std::string_view id, std::string_view name, std::string_view value);
void focus(std::string_view id);

// Dialogs.
bool isOpen(std::string_view id);
void showModal(std::string_view id);
void close(std::string_view id);

// What a screen reader hears, once.
void say(std::string_view text);

// The element with the focus.
std::string focusedId();
// The menu (role "menu") the focus is in, by id; empty when none.
std::string focusedMenu();
bool focusedIsMenuTitle();
// The focus kept to be given back later, by the element itself: it may
// have no id.
void keepFocused();
void keep(std::string_view id);
bool kept();
// Gives the focus back to the kept element when it is still in the page
// (and not the body); false when it could not.
bool focusKept();

// A menu's items, in order.
int menuItemCount(std::string_view menu);
int focusedMenuItem(std::string_view menu);
void focusMenuItem(std::string_view menu, int index);
// The item's underlined letter, in capitals.
std::string menuItemLetter(std::string_view menu, int index);
void pressMenuItem(std::string_view menu, int index);

// The event being handled, and the element it came through that matches a
// selector (closest to its target), which the target* functions read.
bool findTarget(std::string_view selector);
std::string targetId();
std::string targetData(std::string_view name);
std::string targetAttribute(std::string_view name);
// The key, a character in capitals or a key's name ("F1", "ArrowDown").
std::string eventKey();
bool eventModified(); // Ctrl, Alt or Meta held
bool eventByKey();    // a click made by a key, not by a pointer
std::string eventTargetId();
void preventDefault();

} // namespace web::dom
