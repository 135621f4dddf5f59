// The page's view: the windows drawn in markup.cpp are kept up to date
// here, each test window owning its run as the desktop's does, and drawing
// the core's view of it; the focus placed as in a well-made page.

#include "contract.h"
#include "dom.h"
#include "core/helptexts.h"
#include "core/helptopics.h"
#include "core/release.h"
#include "tests.h"
#include "uitexts.h"
#include "utf8.h"
#include "words.h"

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
// whole; a negative number keeps its sign.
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
            // Ten digits and a sign hold every int; unsigned, so that the
            // lowest int has its digits too.
            char digits[11];
            std::size_t at = sizeof digits;
            unsigned n = part.number < 0 ? 0u - unsigned(part.number) : unsigned(part.number);
            do {
                digits[--at] = char('0' + n % 10);
                n /= 10;
            } while (n > 0);
            if (part.number < 0)
                digits[--at] = '-';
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

using namespace contract;
using dom::focus;
using dom::setText;

// Said once by the page's live region.
void say(std::string_view text)
{
    dom::say(id::announcer, text);
}

// The windows other than the main one are made when first opened, from
// the markup that comes with the page (prerender.cpp), in the page before
// what it shows after «Выход». True when made now.
bool makeWindow(std::string_view window)
{
    return dom::make(window, Joined{window, suffix::markup}, id::ended);
}

// The dialogs over the windows: help and About.
constexpr std::string_view dialogs[] = {id::help, id::about};

void closeDialogs()
{
    for (std::string_view dialog : dialogs) {
        if (dom::isOpen(dialog))
            dom::close(dialog);
    }
}

// The menus, by the ids of their lists; each one's title is its id with
// suffix::menuButton. Alt and the letter its caption marks open it, as on
// the desktop.
constexpr std::string_view menus[] = {id::testsMenu, id::helpMenu};

// The character after a caption's '&', in capitals as the page's keys come.
consteval std::string_view accessLetter(std::string_view caption)
{
    return utf8::characterAt(caption, caption.find('&') + 1);
}
constexpr std::string_view menuLetters[] = {
    accessLetter(uitexts::of(uitexts::mainwindow, "testsMenu", "title")),
    accessLetter(uitexts::of(uitexts::mainwindow, "helpMenu", "title")),
};
static_assert(menuLetters[0] == "М" && menuLetters[1] == "?");

// What the tab's history keeps of the page: the test window shown and its
// run ("love:3.1.8.6.0"), or the main window.
std::string stateOf(std::string_view window, const quiz::Run &run)
{
    return std::string(window).append(":").append(quiz::encode(run));
}

class Page
{
public:
    void click();
    void key();
    void closed();
    void giveFocusBack(std::string_view dialog);
    void start();
    void wentTo();

private:
    void openTest(int index);
    void showTest(int index, const quiz::Run &run);
    void showRun(const quiz::TestView &view);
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
    bool accessKey(std::string_view key);
    void toggleLogo();
    void setTitle(std::string title);
    bool dialogOpen() const;
    quiz::Run &run() { return m_runs[std::size_t(m_test - tests.data())]; }
    quiz::TestView view() { return quiz::view(m_test->core(), run()); }

    // The test window open, if any; each test window owns its run.
    const TestWindow *m_test = nullptr;
    std::array<quiz::Run, tests.size()> m_runs{};
    std::string m_openedFrom{tests[0].opener};
    std::vector<int> m_helpHistory;
    int m_topic = -1;
    // The title of what the page shows under a dialog, given back when it closes.
    std::string m_title = quiz::title();
    bool m_logoStill = false;
};

// Once, as the page starts: the logo as the person's system asks, and
// what the tab's history entry kept (a reload).
void Page::start()
{
    m_logoStill = dom::prefersStill();
    dom::setAttribute(id::logoToggle, "aria-pressed", m_logoStill ? "true" : "false");
    wentTo();
}

// The logo's button stops it and starts it again, whatever the system asks.
void Page::toggleLogo()
{
    m_logoStill = !m_logoStill;
    const std::string_view picture = m_logoStill ? "logo-still.png" : "logo.gif";
    dom::setAttribute(id::logoStill, "srcset", picture);
    dom::setAttribute(id::logo, "src", picture);
    dom::setAttribute(id::logoToggle, "aria-pressed", m_logoStill ? "true" : "false");
}

// Alt and a caption's marked letter, as on the desktop: the menus' in the
// main window, the help's buttons in help.
bool Page::accessKey(std::string_view key)
{
    if (dom::isOpen(id::help)) {
        const int count = dom::itemCount(id::help, selector::button);
        for (int i = 0; i < count; ++i) {
            if (dom::itemLetter(id::help, selector::button, i, selector::accessLetter) == key) {
                dom::pressItem(id::help, selector::button, i);
                return true;
            }
        }
        return false;
    }
    if (m_test || dialogOpen() || !dom::hidden(id::ended))
        return false;
    for (std::size_t i = 0; i < std::size(menus); ++i) {
        if (menuLetters[i] == key) {
            openMenu(menus[i], true);
            return true;
        }
    }
    return false;
}

void Page::setTitle(std::string title)
{
    dom::setTitle(title);
    m_title = std::move(title);
}

bool Page::dialogOpen() const
{
    return std::any_of(std::begin(dialogs), std::end(dialogs), dom::isOpen);
}

void Page::openTest(int index)
{
    // A test opens as new, and its opening is an entry of the tab's history.
    showTest(index, quiz::opened(m_runs[std::size_t(index)]));
    dom::pushHistory(stateOf(m_test->id, run()));
}

// A test window shown at a run, the main window hidden while it is open.
void Page::showTest(int index, const quiz::Run &at)
{
    closeMenus();
    m_test = &tests[std::size_t(index)];
    const std::string_view window = m_test->id;
    // A window made now comes drawn as a new run shows it (markup.cpp);
    // one opened before is drawn again.
    const bool made = makeWindow(window);
    const bool drawn = made && at == quiz::Run{};
    run() = at;
    const quiz::TestView v = view();
    dom::setHidden(id::ended, true);
    dom::setHidden(id::mainWindow, true);
    dom::setHidden(window, false);
    if (!drawn)
        drawRun(v);
    // The first answer that takes a press has the focus, and the question
    // is said as every later one is: a screen reader in browse mode may say
    // nothing of a focus that moves as the main window goes.
    dom::focusStill(v.finished ? Joined{window, suffix::heading}
                               : Joined{window, suffix::answer, quiz::answerToFocus(v, 0)});
    showRun(v);
}

// What follows every step of a test: the statement (and the first answer
// under it, where there is room) scrolled into view, the title, and the
// live region's words.
void Page::showRun(const quiz::TestView &v)
{
    const std::string_view window = m_test->id;
    dom::reveal(Joined{window, suffix::heading}, v.finished ? Joined{window, suffix::question}
                                                            : Joined{window, suffix::answer, 1});
    setTitle(v.title);
    say(v.spoken);
}

void Page::drawRun(const quiz::TestView &v)
{
    const TestWindow &t = *m_test;
    const std::string_view window = t.id;
    setText(Joined{window, suffix::heading}, v.heading);
    setText(Joined{window, suffix::question}, v.question);
    dom::setClass(Joined{window, suffix::question}, className::navy, v.finished);
    if (v.lower)
        setText(Joined{window, suffix::lower}, *v.lower);
    const bool options = t.test == quiz::TestId::MultipleChoice;
    for (int code = 1; code <= v.rowCount; ++code) {
        const quiz::Row &row = v.rows[std::size_t(code - 1)];
        dom::setDisabled(Joined{window, suffix::answer, code}, !row.enabled);
        if (options) {
            setText(Joined{window, suffix::option, code}, row.option);
            const std::string_view caption = t.captions[std::size_t(code - 1)];
            dom::setAttribute(Joined{window, suffix::answer, code}, "aria-label",
                              answerLabel(caption, v.finished ? std::string_view() : row.option));
            dom::setClass(Joined{window, suffix::row, code}, className::unused, row.option.empty());
        }
    }
    if (options) {
        // The result panel lies over the option rows.
        dom::setHidden(Joined{window, suffix::resultPanel}, !v.resultPanel);
        dom::setHidden(Joined{window, suffix::answers}, v.resultPanel);
    }
    setText(Joined{window, suffix::number}, v.questionPanel);
    // Empty until the first answer; a run taken back from the history may
    // be from before it.
    setText(Joined{window, suffix::points}, v.pointsPanel.value_or(std::string()));
}

void Page::answer(int code)
{
    if (!m_test)
        return;
    const quiz::Run next = quiz::answered(m_test->core(), run(), code);
    if (next == run())
        return;
    const std::string_view window = m_test->id;
    const std::string focused = dom::focusedId();
    run() = next;
    // Each answer is an entry of the tab's history: Back shows the run as
    // it was before it.
    dom::pushHistory(stateOf(window, next));
    const quiz::TestView v = view();
    drawRun(v);
    if (v.finished) {
        // At the result the focus is on its heading, not on a button that
        // one stray Enter would restart or leave.
        dom::focusStill(Joined{window, suffix::heading});
    } else if (!focused.empty() && dom::disabled(focused)) {
        // The focus stays on the answer pressed while it still takes one,
        // or goes to the nearest answer above that does.
        const std::string focusedCode = dom::attribute(focused, attribute::code);
        if (const int c = quiz::answerToFocus(v, numberIn(focusedCode)))
            dom::focusStill(Joined{window, suffix::answer, c});
    }
    showRun(v);
}

void Page::leaveTest()
{
    dom::setHidden(m_test->id, true);
    m_test = nullptr;
    dom::setHidden(id::mainWindow, false);
    setTitle(quiz::title());
    focus(m_openedFrom);
}

// Back, Forward or a reload: the page as the history entry shown kept it,
// the main window where it kept none (or none this page can read).
void Page::wentTo()
{
    const std::string state = dom::historyState();
    const std::size_t colon = state.find(':');
    const std::string_view window = std::string_view(state).substr(0, colon);
    for (std::size_t i = 0; i < tests.size() && colon != std::string::npos; ++i) {
        if (window != tests[i].id)
            continue;
        if (const auto at = quiz::decode(tests[i].core(), std::string_view(state).substr(colon + 1))) {
            closeDialogs();
            if (m_test && m_test != &tests[i])
                dom::setHidden(m_test->id, true);
            showTest(int(i), *at);
            return;
        }
    }
    if (m_test)
        leaveTest();
}

void Page::endProgram()
{
    closeMenus();
    closeDialogs();
    for (const TestWindow &t : tests)
        dom::setHidden(t.id, true);
    m_test = nullptr;
    dom::setHidden(id::mainWindow, true);
    dom::setHidden(id::ended, false);
    // A reload after «Выход» starts the program again.
    dom::replaceHistory({});
    setTitle(std::string("\"").append(release::displayName).append("\"").append(words::ended));
    focus(id::startAgain);
}

void Page::startAgain()
{
    dom::setHidden(id::ended, true);
    dom::setHidden(id::mainWindow, false);
    m_openedFrom = tests[0].opener;
    setTitle(quiz::title());
    focus(m_openedFrom);
}

// Where the focus goes back to when a dialog closes: where it was, or the
// title of the menu the dialog was opened from.
void keepFocusToGiveBack()
{
    const std::string menu = dom::focusedWithin(selector::menuList);
    if (menu.empty())
        dom::keepFocused();
    else
        dom::keep(Joined{menu, suffix::menuButton});
}

void Page::openHelp(int topic)
{
    const bool open = dom::isOpen(id::help);
    if (!open)
        keepFocusToGiveBack();
    closeMenus();
    if (!open) {
        makeWindow(id::help);
        m_helpHistory.clear();
        m_topic = -1;
        dom::showModal(id::help);
    }
    showTopic(topic, true);
}

void Page::showTopic(int topic, bool remember)
{
    const Joined article{prefix::topic, topic};
    if (!dom::exists(article))
        return;
    if (m_topic >= 0) {
        dom::setHidden(Joined{prefix::topic, m_topic}, true);
        if (remember && m_topic != topic)
            m_helpHistory.push_back(m_topic);
    }
    m_topic = topic;
    dom::setHidden(article, false);
    dom::setDisabled(id::helpBack, m_helpHistory.empty());
    std::string title = dom::attribute(article, attribute::title);
    title.append(helptexts::titleJoin).append(dom::text(id::mainTitle));
    setText(id::helpTitle, title);
    dom::setTitle(title);
    focus(Joined{std::string_view(article), suffix::heading});
}

void Page::openAbout()
{
    keepFocusToGiveBack();
    closeMenus();
    makeWindow(id::about);
    dom::showModal(id::about);
    std::string about = dom::text(id::aboutTitle);
    while (!about.empty() && about.back() == '.')
        about.pop_back(); // "О программе..." as a menu item names it
    dom::setTitle(quiz::title(about));
    focus(id::aboutOk);
}

void Page::closed()
{
    giveFocusBack(dom::eventTargetId());
}

// A dialog gives the focus back to where it was taken from: at once when
// the page closes it, on its close event when the browser does (Escape).
void Page::giveFocusBack(std::string_view dialog)
{
    if (std::find(std::begin(dialogs), std::end(dialogs), dialog) == std::end(dialogs))
        return;
    if (!dom::kept())
        return;
    dom::setTitle(m_title);
    if (dialog == id::help && m_topic >= 0) {
        dom::setHidden(Joined{prefix::topic, m_topic}, true);
        m_topic = -1;
    }
    if (!dom::hidden(id::ended))
        return;
    if (dom::focusKept())
        return;
    if (m_test)
        focus(Joined{m_test->id, suffix::answer, 1});
    else
        focus(m_openedFrom);
}

void Page::openMenu(std::string_view menu, bool focusFirst)
{
    closeMenus();
    dom::setAttribute(Joined{menu, suffix::menuButton}, "aria-expanded", "true");
    dom::setHidden(menu, false);
    if (focusFirst)
        dom::focusItem(menu, selector::menuItem, 0);
}

void Page::closeMenus(bool focusTitle)
{
    for (std::string_view menu : menus) {
        if (dom::hidden(menu))
            continue;
        dom::setHidden(menu, true);
        dom::setAttribute(Joined{menu, suffix::menuButton}, "aria-expanded", "false");
        if (focusTitle)
            focus(Joined{menu, suffix::menuButton});
    }
}

// Keys inside an open menu: arrows move, Escape closes, a letter picks the
// item it is underlined in.
bool Page::menuKey(std::string_view key)
{
    const std::string list = dom::focusedWithin(selector::menuList);
    bool menuOpen = false;
    for (std::string_view menu : menus)
        menuOpen = menuOpen || !dom::hidden(menu);
    if (key == "Escape" && list.empty() && menuOpen) {
        closeMenus(true);
        return true;
    }
    if (list.empty()) {
        if (dom::focusedMatches(selector::menuTitle) && (key == "ArrowDown" || key == "ArrowUp")) {
            openMenu(dom::attribute(dom::focusedId(), "aria-controls"), true);
            return true;
        }
        return false;
    }
    const int count = dom::itemCount(list, selector::menuItem);
    const int at = std::max(dom::focusedItem(list, selector::menuItem), 0);
    if (key == "ArrowDown" || key == "ArrowUp" || key == "Home" || key == "End") {
        const int next = key == "Home" ? 0 : key == "End" ? count - 1 : (at + (key == "ArrowDown" ? 1 : count - 1)) % count;
        dom::focusItem(list, selector::menuItem, next);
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
        if (dom::itemLetter(list, selector::menuItem, i, selector::accessLetter) == key) {
            dom::pressItem(list, selector::menuItem, i);
            return true;
        }
    }
    return false;
}

void Page::key()
{
    const std::string key = dom::eventKey();
    if (dom::eventAltOnly()) {
        if (accessKey(key))
            dom::preventDefault();
        return;
    }
    if (dom::eventModified())
        return;
    if (key == "F1") {
        dom::preventDefault();
        if (!dialogOpen() && dom::hidden(id::ended))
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
    if (!dom::findTarget(selector::action)) {
        if (!dom::findTarget(selector::menu))
            closeMenus();
        return;
    }
    const std::string does = dom::targetAttribute(attribute::action);
    if (does == action::menu) {
        if (dom::targetAttribute("aria-expanded") == "true")
            closeMenus();
        else
            openMenu(dom::targetAttribute("aria-controls"), dom::eventByKey()); // by key: into the menu
    } else if (does == action::quit || does == action::quitFromTest) {
        endProgram();
    } else if (does == action::help) {
        openHelp(contentsTopic);
    } else if (does == action::about) {
        openAbout();
    } else if (does == action::menuLink) {
        closeMenus();
    } else if (does == action::answer) {
        answer(numberIn(dom::targetAttribute(attribute::code)));
    } else if (does == action::restart && m_test) {
        run() = quiz::restarted(run());
        dom::pushHistory(stateOf(m_test->id, run()));
        const quiz::TestView v = view();
        drawRun(v);
        dom::focusStill(Joined{m_test->id, suffix::answer, 1});
        showRun(v);
    } else if (does == action::leave && m_test) {
        leaveTest();
    } else if (does == action::testHelp && m_test) {
        openHelp(m_test->core().helpTopic);
    } else if (does == action::aboutOk) {
        dom::close(id::about);
        giveFocusBack(id::about);
    } else if (does == action::topic) {
        dom::preventDefault();
        std::string topic = dom::targetAttribute(attribute::topic);
        if (topic.empty()) {
            // A link in a topic's text, to its article.
            const std::string href = dom::targetAttribute("href");
            if (href.starts_with(topicLink))
                topic = href.substr(topicLink.size());
        }
        showTopic(numberIn(topic), true);
    } else if (does == action::helpBack && !m_helpHistory.empty()) {
        const int topic = m_helpHistory.back();
        m_helpHistory.pop_back();
        showTopic(topic, false);
    } else if (does == action::helpClose) {
        dom::close(id::help);
        giveFocusBack(id::help);
    } else if (does == action::startAgain) {
        startAgain();
    } else if (does == action::logo) {
        toggleLogo();
    } else {
        for (std::size_t i = 0; i < tests.size(); ++i) {
            if (does == tests[i].opener) {
                // From the menu, the focus goes back to the main window's button.
                m_openedFrom = dom::targetAttribute("role") == role::menuItem ? does : dom::targetId();
                openTest(int(i));
            }
        }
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

EMSCRIPTEN_KEEPALIVE void started()
{
    web::page().start();
}

EMSCRIPTEN_KEEPALIVE void wentTo()
{
    web::page().wentTo();
}

} // extern "C"

