#pragma once

// What the view asks of the browser's document: elements named by their
// ids, the element that has the focus, and the event being handled. One
// plain imported function for each (web/page.js), so the page carries no
// general binding layer; the ids, selectors and names they take are the
// view's (web/contract.h), none is page.js's own.

#include <string>
#include <string_view>

namespace web::dom {

bool exists(std::string_view id);
// Makes an element the page does not start with from the markup that the
// element `markup` holds as text, before the element `before`; nothing
// when it is there already. True when it made it now.
bool make(std::string_view id, std::string_view markup, std::string_view before);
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
// Focus without the browser scrolling to it, where the view shows what is
// to be seen itself (reveal()).
void focusStill(std::string_view id);
// Scrolls the elements from first to last (in the page's order) into
// view, their top at the window's, unless they are in view already; where
// they do not fit, their top.
void reveal(std::string_view first, std::string_view last);
// The document's title: a tab's name, a screen reader's window list.
void setTitle(std::string_view text);
// The tab's history: a new entry for what the page shows now (what lay
// ahead is dropped), or the entry shown changed, each with the state it is
// to come back to; the state of the entry shown (empty for none).
void pushHistory(std::string_view state);
void replaceHistory(std::string_view state);
std::string historyState();
// Whether the person's system asks for reduced motion.
bool prefersStill();

// Dialogs.
bool isOpen(std::string_view id);
void showModal(std::string_view id);
void close(std::string_view id);

// What a screen reader hears, once, from the live region `region`.
void say(std::string_view region, std::string_view text);

// The element with the focus.
std::string focusedId();
// The id of the element the focus is in (or on) that matches a selector;
// empty when none.
std::string focusedWithin(std::string_view selector);
bool focusedMatches(std::string_view selector);
// The focus kept to be given back later, by the element itself: it may
// have no id.
void keepFocused();
void keep(std::string_view id);
bool kept();
// Gives the focus back to the kept element when it is still in the page
// (and not the body), and forgets it; false when it could not.
bool focusKept();

// The elements in the element `list` that match `selector` (a menu's
// items), in order, by index.
int itemCount(std::string_view list, std::string_view selector);
int focusedItem(std::string_view list, std::string_view selector); // -1 for none
void focusItem(std::string_view list, std::string_view selector, int index);
void pressItem(std::string_view list, std::string_view selector, int index);
// The text of the item's first element that matches `part` (the letter
// its caption underlines), in capitals.
std::string itemLetter(std::string_view list, std::string_view selector, int index, std::string_view part);

// The event being handled, and the element it came through that matches a
// selector (closest to its target), which the target* functions read.
bool findTarget(std::string_view selector);
std::string targetId();
std::string targetAttribute(std::string_view name);
// The key, a character in capitals or a key's name ("F1", "ArrowDown").
std::string eventKey();
bool eventModified(); // Ctrl, Alt or Meta held
bool eventAltOnly();  // Alt alone held
bool eventByKey();    // a click made by a key, not by a pointer
std::string eventTargetId();
void preventDefault();

} // namespace web::dom
