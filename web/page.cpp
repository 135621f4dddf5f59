// The page's view: the windows drawn in markup.cpp are kept up to date
// here, each test window owning its run as the desktop's does, and drawing
// the core's view of it; the focus placed as in a well-made page.

#include "dom.h"
#include "markup.h"
#include "core/helptexts.h"
#include "core/helptopics.h"
#include "tests.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace web {

namespace {

// A short text put together from parts and numbers on the stack: the ids of
// elements ("love", "-answer-", 2), made again at every answer. Numbers are
// written without the C library's formatting, which would double what the
// page downloads. A text longer than the room on the stack goes to the heap
// whole.
class Joined
{
public:
    struct Part {
        Part(std::string_view text) : text(text) {}
        Part(const char *text) : text(text) {}
        Part(const std::string &text) : text(text) {}
        Part(int number) : number(number), isNumber(true) {}
        std::string_view text;
        int number = 0;
        bool isNumber = false;
    };

    Joined(std::initializer_list<Part> parts)
    {
        for (const Part &part : parts) {
            if (!part.isNumber) {
                append(part.text);
                continue;
            }
            char digits[12];
            std::size_t at = sizeof digits;
            int n = part.number;
            do {
                digits[--at] = char('0' + n % 10);
                n /= 10;
            } while (n > 0 && at > 0);
            append(std::string_view(digits + at, sizeof digits - at));
        }
    }

    operator std::string_view() const { return m_long.empty() ? std::string_view(m_text.data(), m_size) : m_long; }

private:
    void append(std::string_view text)
    {
        if (m_long.empty() && m_size + text.size() <= m_text.size()) {
            std::memcpy(m_text.data() + m_size, text.data(), text.size());
            m_size += text.size();
            return;
        }
        if (m_long.empty())
            m_long.assign(m_text.data(), m_size);
        m_long.append(text);
    }

    std::array<char, 64> m_text;
    std::size_t m_size = 0;
    std::string m_long;
};

int numberIn(std::string_view text)
{
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        n = n * 10 + (c - '0');
    }
    return n;
}

using dom::focus;
using dom::setText;

using dom::say;

// The windows other than the main one are made when first opened, in the
// page before what it shows after «Выход». True when made now.
bool makeWindow(std::string_view id)
{
    return dom::make(id, "ended");
}

class Page
{
public:
    void click();
    void key();
    void closed();
    void giveFocusBack(std::string_view dialog);

private:
    void openTest(int index);
    void drawRun(const quiz::TestView &view);
    void answer(int code);
    void leaveTest();
    void endProgram();
    void startAgain();
    void openHelp(int topic);
    void showTopic(int topic, bool remember);
    void openAbout();
    void openMenu(std::string_view menu, bool focusFirst);
    void closeMenus(bool focusTitle = false);
    bool menuKey(std::string_view key);
    bool dialogOpen() const;
    quiz::Run &run() { return m_runs[std::size_t(m_test - tests.data())]; }
    quiz::TestView view() { return quiz::view(m_test->core(), run()); }

    // The test window open, if any; each test window owns its run.
    const TestWindow *m_test = nullptr;
    std::array<quiz::Run, tests.size()> m_runs{};
    std::string m_openedFrom = "open-love";
    std::vector<int> m_helpHistory;
    int m_topic = -1;
};

bool Page::dialogOpen() const
{
    return dom::isOpen("help") || dom::isOpen("about");
}

void Page::openTest(int index)
{
    closeMenus();
    m_test = &tests[std::size_t(index)];
    const std::string_view id = m_test->id;
    // A window made now comes drawn as a new run shows it (markup.cpp);
    // one opened before is drawn again.
    const bool made = makeWindow(id);
    // A test opens as new, the main window hidden while it is open.
    run() = quiz::opened(run());
    const quiz::TestView v = view();
    dom::setHidden("main", true);
    dom::setHidden(id, false);
    if (!made)
        drawRun(v);
    // The first answer takes the focus, and the question is said as every
    // later one is: a screen reader in browse mode may say nothing of a
    // focus that moves as the main window goes.
    focus(Joined{id, "-answer-1"});
    say(v.spoken);
}

void Page::drawRun(const quiz::TestView &v)
{
    const TestWindow &t = *m_test;
    const std::string_view id = t.id;
    setText(Joined{id, "-heading"}, v.heading);
    setText(Joined{id, "-question"}, v.question);
    dom::setClass(Joined{id, "-question"}, "navy", v.finished);
    if (v.lower)
        setText(Joined{id, "-lower"}, *v.lower);
    const bool options = t.test == quiz::TestId::MultipleChoice;
    for (int code = 1; code <= v.rowCount; ++code) {
        const quiz::Row &row = v.rows[std::size_t(code - 1)];
        dom::setDisabled(Joined{id, "-answer-", code}, !row.enabled);
        if (options) {
            setText(Joined{id, "-option-", code}, row.option);
            dom::setAttribute(Joined{id, "-answer-", code}, "aria-label",
                              answerLabel(t.captions[std::size_t(code - 1)], v.finished ? std::string_view() : row.option));
            dom::setClass(Joined{id, "-row-", code}, "unused", row.option.empty());
        }
    }
    if (options) {
        // The result panel lies over the option rows.
        dom::setHidden(Joined{id, "-result-panel"}, !v.resultPanel);
        dom::setHidden(Joined{id, "-answers"}, v.resultPanel);
    }
    setText(Joined{id, "-number"}, v.questionPanel);
    if (v.pointsPanel)
        setText(Joined{id, "-points"}, *v.pointsPanel);
}

void Page::answer(int code)
{
    if (!m_test)
        return;
    const quiz::Run next = quiz::answered(m_test->core(), run(), code);
    if (next == run())
        return;
    const std::string_view id = m_test->id;
    const std::string focused = dom::focusedId();
    run() = next;
    const quiz::TestView v = view();
    drawRun(v);
    if (v.finished) {
        // At the result the focus is on its heading, not on a button that
        // one stray Enter would restart or leave.
        focus(Joined{id, "-heading"});
        say(v.spoken);
        return;
    }
    // The focus stays on the answer pressed while it still takes one, or
    // on the nearest answer above that does.
    if (!focused.empty() && dom::disabled(focused)) {
        const std::string focusedCode = dom::attribute(focused, "data-code");
        for (int c = focusedCode.empty() ? 1 : numberIn(focusedCode); c >= 1; --c) {
            if (v.rows[std::size_t(c - 1)].enabled) {
                focus(Joined{id, "-answer-", c});
                break;
            }
        }
    }
    say(v.spoken);
}

void Page::leaveTest()
{
    dom::setHidden(m_test->id, true);
    m_test = nullptr;
    dom::setHidden("main", false);
    focus(m_openedFrom);
}

void Page::endProgram()
{
    closeMenus();
    for (const char *dialog : {"help", "about"}) {
        if (dom::isOpen(dialog))
            dom::close(dialog);
    }
    for (const TestWindow &t : tests)
        dom::setHidden(t.id, true);
    m_test = nullptr;
    dom::setHidden("main", true);
    dom::setHidden("ended", false);
    focus("start-again");
}

void Page::startAgain()
{
    dom::setHidden("ended", true);
    dom::setHidden("main", false);
    m_openedFrom = "open-love";
    focus(m_openedFrom);
}

// Where the focus goes back to when a dialog closes: where it was, or the
// title of the menu the dialog was opened from.
void keepFocusToGiveBack()
{
    const std::string menu = dom::focusedMenu();
    if (menu.empty())
        dom::keepFocused();
    else
        dom::keep(Joined{menu, "-button"});
}

void Page::openHelp(int topic)
{
    const bool open = dom::isOpen("help");
    if (!open)
        keepFocusToGiveBack();
    closeMenus();
    if (!open) {
        makeWindow("help");
        m_helpHistory.clear();
        m_topic = -1;
        dom::showModal("help");
    }
    showTopic(topic, true);
}

void Page::showTopic(int topic, bool remember)
{
    const Joined article{"help-", topic};
    if (!dom::exists(article))
        return;
    if (m_topic >= 0) {
        dom::setHidden(Joined{"help-", m_topic}, true);
        if (remember && m_topic != topic)
            m_helpHistory.push_back(m_topic);
    }
    m_topic = topic;
    dom::setHidden(article, false);
    dom::setDisabled("help-back", m_helpHistory.empty());
    std::string title = dom::attribute(article, "data-title");
    title.append(helptexts::titleJoin).append(dom::text("main-title"));
    setText("help-title", title);
    focus(Joined{std::string_view(article), "-heading"});
}

void Page::openAbout()
{
    keepFocusToGiveBack();
    closeMenus();
    makeWindow("about");
    dom::showModal("about");
    focus("about-ok");
}

void Page::closed()
{
    giveFocusBack(dom::eventTargetId());
}

// A dialog gives the focus back to where it was taken from: at once when
// the page closes it, on its close event when the browser does (Escape).
void Page::giveFocusBack(std::string_view id)
{
    if (id != "help" && id != "about")
        return;
    if (!dom::kept())
        return;
    if (id == "help" && m_topic >= 0) {
        dom::setHidden(Joined{"help-", m_topic}, true);
        m_topic = -1;
    }
    if (!dom::hidden("ended"))
        return;
    if (dom::focusKept())
        return;
    if (m_test)
        focus(Joined{m_test->id, "-answer-1"});
    else
        focus(m_openedFrom);
}

// The menus, by the ids of their lists; each one's title is its id with
// "-button".
constexpr const char *menus[] = {"menu-tests", "menu-help"};

void Page::openMenu(std::string_view menu, bool focusFirst)
{
    closeMenus();
    dom::setAttribute(Joined{menu, "-button"}, "aria-expanded", "true");
    dom::setHidden(menu, false);
    if (focusFirst)
        dom::focusMenuItem(menu, 0);
}

void Page::closeMenus(bool focusTitle)
{
    for (std::string_view id : menus) {
        if (dom::hidden(id))
            continue;
        dom::setHidden(id, true);
        dom::setAttribute(Joined{id, "-button"}, "aria-expanded", "false");
        if (focusTitle)
            focus(Joined{id, "-button"});
    }
}

// Keys inside an open menu: arrows move, Escape closes, a letter picks the
// item it is underlined in.
bool Page::menuKey(std::string_view key)
{
    const std::string list = dom::focusedMenu();
    bool menuOpen = false;
    for (const char *menu : menus)
        menuOpen = menuOpen || !dom::hidden(menu);
    if (key == "Escape" && list.empty() && menuOpen) {
        closeMenus(true);
        return true;
    }
    if (list.empty()) {
        if (dom::focusedIsMenuTitle() && (key == "ArrowDown" || key == "ArrowUp")) {
            openMenu(dom::attribute(dom::focusedId(), "aria-controls"), true);
            return true;
        }
        return false;
    }
    const int count = dom::menuItemCount(list);
    const int at = std::max(dom::focusedMenuItem(list), 0);
    if (key == "ArrowDown" || key == "ArrowUp" || key == "Home" || key == "End") {
        const int next = key == "Home" ? 0 : key == "End" ? count - 1 : (at + (key == "ArrowDown" ? 1 : count - 1)) % count;
        dom::focusMenuItem(list, next);
        return true;
    }
    if (key == "Escape") {
        closeMenus(true);
        return true;
    }
    if (key == "ArrowLeft" || key == "ArrowRight") {
        openMenu(list == menus[0] ? menus[1] : menus[0], true);
        return true;
    }
    if (key == "Tab") {
        closeMenus(false);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (dom::menuItemLetter(list, i) == key) {
            dom::pressMenuItem(list, i);
            return true;
        }
    }
    return false;
}

void Page::key()
{
    if (dom::eventModified())
        return;
    const std::string key = dom::eventKey();
    if (key == "F1") {
        dom::preventDefault();
        if (!dialogOpen() && dom::hidden("ended"))
            openHelp(m_test ? m_test->core().helpTopic : helptopics::mainWindow);
        return;
    }
    if (menuKey(key)) {
        dom::preventDefault();
        return;
    }
    if (!m_test || dialogOpen())
        return;
    // An answer key presses its answer as a click would, and never does
    // anything else. A key names one character, or is a named key ("F2").
    if (const int code = quiz::answerFor(m_test->core(), key)) {
        dom::preventDefault();
        answer(code);
    }
}

void Page::click()
{
    if (!dom::findTarget("[data-do]")) {
        if (!dom::findTarget(".menu"))
            closeMenus();
        return;
    }
    const std::string action = dom::targetData("do");
    if (action == "menu") {
        if (dom::targetAttribute("aria-expanded") == "true")
            closeMenus();
        else
            openMenu(dom::targetAttribute("aria-controls"), dom::eventByKey()); // by key: into the menu
    } else if (action.starts_with("open-")) {
        for (std::size_t i = 0; i < tests.size(); ++i) {
            if (std::string_view(action).substr(5) == tests[i].id) {
                m_openedFrom = dom::targetAttribute("role") == "menuitem" ? action : dom::targetId();
                openTest(int(i));
            }
        }
    } else if (action == "quit" || action == "quit-from-test") {
        endProgram();
    } else if (action == "help") {
        openHelp(0);
    } else if (action == "about") {
        openAbout();
    } else if (action == "menu-link") {
        closeMenus();
    } else if (action == "answer") {
        answer(numberIn(dom::targetData("code")));
    } else if (action == "restart" && m_test) {
        run() = quiz::restarted(run());
        const quiz::TestView v = view();
        drawRun(v);
        focus(Joined{m_test->id, "-answer-1"});
        say(v.spoken);
    } else if (action == "leave" && m_test) {
        leaveTest();
    } else if (action == "test-help" && m_test) {
        openHelp(m_test->core().helpTopic);
    } else if (action == "about-ok") {
        dom::close("about");
        giveFocusBack("about");
    } else if (action == "topic") {
        dom::preventDefault();
        const std::string topic = dom::targetData("topic");
        showTopic(numberIn(topic.empty() ? dom::targetAttribute("href").substr(6) : topic), true);
    } else if (action == "help-back" && !m_helpHistory.empty()) {
        const int topic = m_helpHistory.back();
        m_helpHistory.pop_back();
        showTopic(topic, false);
    } else if (action == "help-close") {
        dom::close("help");
        giveFocusBack("help");
    } else if (action == "start-again") {
        startAgain();
    }
}

Page &page()
{
    static Page p;
    return p;
}

} // namespace

} // namespace web

// What the page's glue (page.js) calls, with the event in hand.
extern "C" {

EMSCRIPTEN_KEEPALIVE void click()
{
    web::page().click();
}

EMSCRIPTEN_KEEPALIVE void key()
{
    web::page().key();
}

EMSCRIPTEN_KEEPALIVE void closed()
{
    web::page().closed();
}

} // extern "C"

