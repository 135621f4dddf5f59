/*
 * Gives the program typed C++ calls into the page it runs in. Each web::dom function turns its
 * string_views into pairs of address and size, calls the import of the same name, and hands back
 * the answer as a bool, an int or a std::string; answers in text go through received(), which owns
 * the buffer. Nothing is kept on this side between calls: functions without arguments, such as
 * kept() and eventKey(), answer from state that lives in the page.
 */
#include "dom.h"

#include <string_view>

// Each function below is a few lines of JavaScript in page.js, imported
// from its module "page" under the name of the function here. A text goes
// either way as where it starts in the program's memory and how many bytes
// of UTF-8 it has. A text handed back is written into the caller's room;
// when it does not fit, the page says how much room it needs, and the text
// is asked for again in that much: never cut short.

namespace {

using Text = const char *;
using Out = char *;

// Follows the return type in a declaration: FROM_PAGE(text) declares page_text and imports it as
// "text" from the module "page". The prefix is for C++ alone and keeps page_text apart from
// web::dom::text.
#define FROM_PAGE(name) __attribute__((import_module("page"), import_name(#name))) page_##name

extern "C" {
// On wasm32 the pointers and ints here all cross as 32-bit integers and reach JavaScript as plain
// numbers. Calls are matched by name and position, and the compiler can't see the other side, so a
// change of parameters or their order has to be made in page.js too.
int FROM_PAGE(exists)(Text id, int idSize);
int FROM_PAGE(make)(Text id, int idSize, Text markup, int markupSize, Text before, int beforeSize);
int FROM_PAGE(text)(Text id, int idSize, Out out, int room);
void FROM_PAGE(setText)(Text id, int idSize, Text text, int textSize);
int FROM_PAGE(hidden)(Text id, int idSize);
void FROM_PAGE(setHidden)(Text id, int idSize, int on);
int FROM_PAGE(disabled)(Text id, int idSize);
void FROM_PAGE(setDisabled)(Text id, int idSize, int on);
void FROM_PAGE(setClass)(Text id, int idSize, Text name, int nameSize, int on);
int FROM_PAGE(attribute)(Text id, int idSize, Text name, int nameSize, Out out, int room);
void FROM_PAGE(setAttribute)(Text id, int idSize, Text name, int nameSize, Text value, int valueSize);
void FROM_PAGE(focus)(Text id, int idSize);
void FROM_PAGE(focusStill)(Text id, int idSize);
void FROM_PAGE(reveal)(Text first, int firstSize, Text last, int lastSize);
void FROM_PAGE(setTitle)(Text text, int textSize);
void FROM_PAGE(pushHistory)(Text state, int stateSize);
void FROM_PAGE(replaceHistory)(Text state, int stateSize);
int FROM_PAGE(historyState)(Out out, int room);
int FROM_PAGE(prefersStill)();
int FROM_PAGE(isOpen)(Text id, int idSize);
void FROM_PAGE(showModal)(Text id, int idSize);
void FROM_PAGE(close)(Text id, int idSize);
void FROM_PAGE(say)(Text region, int regionSize, Text text, int textSize);
int FROM_PAGE(focusedId)(Out out, int room);
int FROM_PAGE(focusedWithin)(Text selector, int selectorSize, Out out, int room);
int FROM_PAGE(focusedMatches)(Text selector, int selectorSize);
void FROM_PAGE(keepFocused)();
void FROM_PAGE(keep)(Text id, int idSize);
int FROM_PAGE(kept)();
int FROM_PAGE(focusKept)();
int FROM_PAGE(itemCount)(Text list, int listSize, Text selector, int selectorSize);
int FROM_PAGE(focusedItem)(Text list, int listSize, Text selector, int selectorSize);
void FROM_PAGE(focusItem)(Text list, int listSize, Text selector, int selectorSize, int index);
void FROM_PAGE(pressItem)(Text list, int listSize, Text selector, int selectorSize, int index);
int FROM_PAGE(itemLetter)(Text list, int listSize, Text selector, int selectorSize, int index, Text part, int partSize,
                          Out out, int room);
int FROM_PAGE(findTarget)(Text selector, int selectorSize);
int FROM_PAGE(targetId)(Out out, int room);
int FROM_PAGE(targetAttribute)(Text name, int nameSize, Out out, int room);
int FROM_PAGE(eventKey)(Out out, int room);
int FROM_PAGE(eventModified)();
int FROM_PAGE(eventAltOnly)();
int FROM_PAGE(eventByKey)();
int FROM_PAGE(eventTargetId)(Out out, int room);
void FROM_PAGE(preventDefault)();
}

#undef FROM_PAGE

// A text and its size, as the imports take them. The program's memory is
// far below 2 GB (wasm32, grown from 1 MB), so a size always fits an int.
#define TEXT(t) (t).data(), int((t).size())

// A text handed back by one of the functions above: asked again in the
// room the page says it needs until it fits.
template<typename Ask>
std::string received(Ask ask)
{
    // A first room of 64 bytes lets a short text arrive in a single call.
    std::string s(64, '\0');
    for (;;) {
        // The answer is the text's full length, whether it fitted or not. A text of 20 bytes gives
        // 20, and the string shrinks to it; one of 200 gives 200, the room grows to that and the
        // second call fills it. data() is read anew on each pass, since resizing may move the
        // buffer.
        const int length = ask(s.data(), int(s.size()));
        if (length <= int(s.size())) {
            s.resize(std::size_t(length));
            return s;
        }
        s.resize(std::size_t(length));
    }
}

} // namespace

namespace web::dom {

bool exists(std::string_view id)
{
    // The page answers in ints; anything but 0 becomes true, here and in the other functions that
    // return bool.
    return page_exists(TEXT(id));
}

bool make(std::string_view id, std::string_view markup, std::string_view before)
{
    // Each TEXT gives two arguments, so three texts fill the import's six parameters. The macro
    // names its argument twice and is best given a plain variable.
    return page_make(TEXT(id), TEXT(markup), TEXT(before)) != 0;
}

std::string text(std::string_view id)
{
    // The lambda may run more than once, so an import used with received() has to be a question
    // that can be repeated without changing the page. Capturing by reference is enough, as
    // received() is done with the lambda when it returns.
    return received([&](Out out, int room) { return page_text(TEXT(id), out, room); });
}

void setText(std::string_view id, std::string_view text)
{
    page_setText(TEXT(id), TEXT(text));
}

bool hidden(std::string_view id)
{
    return page_hidden(TEXT(id));
}

void setHidden(std::string_view id, bool hidden)
{
    // The bool is widened to an int, so the page gets 0 or 1, not true or false.
    page_setHidden(TEXT(id), hidden);
}

bool disabled(std::string_view id)
{
    return page_disabled(TEXT(id));
}

void setDisabled(std::string_view id, bool disabled)
{
    page_setDisabled(TEXT(id), disabled);
}

void setClass(std::string_view id, std::string_view name, bool on)
{
    page_setClass(TEXT(id), TEXT(name), on);
}

std::string attribute(std::string_view id, std::string_view name)
{
    return received([&](Out out, int room) { return page_attribute(TEXT(id), TEXT(name), out, room); });
}

void setAttribute(std::string_view id, std::string_view name, std::string_view value)
{
    page_setAttribute(TEXT(id), TEXT(name), TEXT(value));
}

void focus(std::string_view id)
{
    page_focus(TEXT(id));
}

void focusStill(std::string_view id)
{
    page_focusStill(TEXT(id));
}

void reveal(std::string_view first, std::string_view last)
{
    page_reveal(TEXT(first), TEXT(last));
}

void setTitle(std::string_view text)
{
    page_setTitle(TEXT(text));
}

void pushHistory(std::string_view state)
{
    page_pushHistory(TEXT(state));
}

void replaceHistory(std::string_view state)
{
    page_replaceHistory(TEXT(state));
}

std::string historyState()
{
    return received([&](Out out, int room) { return page_historyState(out, room); });
}

bool prefersStill()
{
    return page_prefersStill();
}

bool isOpen(std::string_view id)
{
    return page_isOpen(TEXT(id));
}

void showModal(std::string_view id)
{
    page_showModal(TEXT(id));
}

void close(std::string_view id)
{
    page_close(TEXT(id));
}

void say(std::string_view region, std::string_view text)
{
    page_say(TEXT(region), TEXT(text));
}

std::string focusedId()
{
    return received([](Out out, int room) { return page_focusedId(out, room); });
}

std::string focusedWithin(std::string_view selector)
{
    return received([&](Out out, int room) { return page_focusedWithin(TEXT(selector), out, room); });
}

bool focusedMatches(std::string_view selector)
{
    return page_focusedMatches(TEXT(selector));
}

void keepFocused()
{
    // No id comes back to the caller: what is kept stays with the page, and kept() and focusKept()
    // ask there.
    page_keepFocused();
}

void keep(std::string_view id)
{
    page_keep(TEXT(id));
}

bool kept()
{
    return page_kept();
}

bool focusKept()
{
    return page_focusKept();
}

int itemCount(std::string_view list, std::string_view selector)
{
    return page_itemCount(TEXT(list), TEXT(selector));
}

int focusedItem(std::string_view list, std::string_view selector)
{
    return page_focusedItem(TEXT(list), TEXT(selector));
}

void focusItem(std::string_view list, std::string_view selector, int index)
{
    // The index is handed over as given; no comparison with itemCount() is made on this side.
    page_focusItem(TEXT(list), TEXT(selector), index);
}

void pressItem(std::string_view list, std::string_view selector, int index)
{
    page_pressItem(TEXT(list), TEXT(selector), index);
}

std::string itemLetter(std::string_view list, std::string_view selector, int index, std::string_view part)
{
    return received(
        [&](Out out, int room) { return page_itemLetter(TEXT(list), TEXT(selector), index, TEXT(part), out, room); });
}

bool findTarget(std::string_view selector)
{
    return page_findTarget(TEXT(selector));
}

std::string targetId()
{
    // Takes no id or selector, so the answer rests on what the page holds at the time of the call.
    return received([](Out out, int room) { return page_targetId(out, room); });
}

std::string targetAttribute(std::string_view name)
{
    return received([&](Out out, int room) { return page_targetAttribute(TEXT(name), out, room); });
}

std::string eventKey()
{
    return received([](Out out, int room) { return page_eventKey(out, room); });
}

bool eventModified()
{
    return page_eventModified();
}

bool eventAltOnly()
{
    return page_eventAltOnly();
}

bool eventByKey()
{
    return page_eventByKey();
}

std::string eventTargetId()
{
    return received([](Out out, int room) { return page_eventTargetId(out, room); });
}

void preventDefault()
{
    page_preventDefault();
}

} // namespace web::dom
