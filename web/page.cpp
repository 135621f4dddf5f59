// The page's view: the windows drawn in markup.cpp are kept up to date
// here, each test window owning its run as the desktop's does, the answers
// handed to the engine, and the focus and what a screen reader hears placed
// as in a well-made page.

#include "markup.h"
#include "platform/text/helptexts.h"
#include "quiz/helptopics.h"
#include "quiz/texts.h"
#include "tests.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

namespace web {

namespace {

using emscripten::val;

val byId(const std::string &id)
{
    return val::global("document").call<val>("getElementById", id);
}

std::string str(std::string_view text)
{
    return std::string(text);
}

// Numbers written and read without the C library's formatting, which would
// double what the page downloads.
std::string number(int n)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + n % 10));
        n /= 10;
    } while (n > 0);
    return digits;
}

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

void setText(val element, std::string_view text)
{
    if (element["textContent"].as<std::string>() != text)
        element.set("textContent", str(text));
}

void focus(val element)
{
    if (!element.isNull() && !element.isUndefined())
        element.call<void>("focus");
}

// Parts joined into sentences, each ending in a stop, on one line.
std::string sentences(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view part : parts) {
        std::string p(part);
        // One line, its blanks single: a screen reader stops at a line break.
        std::string single;
        for (char c : p) {
            if (c == '\n')
                c = ' ';
            if (c != ' ' || (!single.empty() && single.back() != ' '))
                single += c;
        }
        p = single;
        while (!p.empty() && p.back() == ' ')
            p.pop_back();
        if (p.empty())
            continue;
        constexpr std::string_view stops = ".?!:;";
        if (stops.find(p.back()) == std::string_view::npos && !p.ends_with("…"))
            p += '.';
        if (!out.empty())
            out += ' ';
        out += p;
    }
    return out;
}

void say(const std::string &text)
{
    val::module_property("say")(text);
}

class Page
{
public:
    void click(val event);
    void key(val event, const std::string &key);
    void closed(val event);
    void giveFocusBack(const std::string &dialog);

private:
    void openTest(int index);
    void drawRun();
    void answer(int code);
    void leaveTest();
    void endProgram();
    void startAgain();
    void openHelp(int topic);
    void showTopic(int topic, bool remember);
    void openAbout();
    void openMenu(val title, bool focusFirst);
    void closeMenus(bool focusTitle = false);
    bool menuKey(const std::string &key);
    std::string spokenQuestion() const;
    bool dialogOpen() const;

    const Test *m_test = nullptr;
    quiz::Run m_run;
    std::string m_openedFrom = "open-love";
    val m_beforeDialog = val::null();
    std::vector<int> m_helpHistory;
    int m_topic = -1;
};

bool Page::dialogOpen() const
{
    return byId("help")["open"].as<bool>() || byId("about")["open"].as<bool>();
}

void Page::openTest(int index)
{
    closeMenus();
    m_test = &tests[std::size_t(index)];
    // A test opens as new, the main window hidden while it is open.
    m_run = quiz::restart(quiz::Run{});
    m_run.pointsPanel.reset();
    byId("main").set("hidden", true);
    byId(str(m_test->id)).set("hidden", false);
    setText(byId(str(m_test->id) + "-points"), "");
    drawRun();
    // The first answer takes the focus, and the question is said as every
    // later one is: a screen reader in browse mode may say nothing of a
    // focus that moves as the main window goes.
    focus(byId(str(m_test->id) + "-answer-1"));
    say(spokenQuestion());
}

void Page::drawRun()
{
    const Test &t = *m_test;
    const std::string id(t.id);
    const Shown s = shown(t, m_run);
    const int count = t.rules.questionCount;
    setText(byId(id + "-heading"), m_run.finished ? str(quiz::texts::resultName)
                                                  : str(quiz::texts::headingQuestion) + number(m_run.question)
                                                        + str(quiz::texts::headingOf) + number(count));
    val question = byId(id + "-question");
    setText(question, s.question);
    question["classList"].call<void>("toggle", std::string("navy"), m_run.finished);
    if (t.kind != Kind::YesNo && !s.keepLower) {
        val lower = byId(id + "-lower");
        setText(lower, s.lower);
        lower["classList"].call<void>("toggle", std::string("navy"), m_run.finished);
    }
    for (int code = 1; code <= int(t.answers.size()); ++code) {
        const std::string n = number(code);
        byId(id + "-answer-" + n).set("disabled", !offers(t, m_run, code));
        if (t.kind == Kind::MultipleChoice) {
            setText(byId(id + "-option-" + n), s.options[std::size_t(code - 1)]);
            const std::string_view option = s.options[std::size_t(code - 1)];
            byId(id + "-answer-" + n)
                .call<void>("setAttribute", std::string("aria-label"),
                            str(t.answers[std::size_t(code - 1)].caption) + (option.empty() ? "" : " " + str(option)));
            byId(id + "-row-" + n)["classList"].call<void>("toggle", std::string("unused"),
                                                           s.options[std::size_t(code - 1)].empty());
        }
    }
    if (t.kind == Kind::MultipleChoice) {
        // The result panel lies over the option rows.
        byId(id + "-result-panel").set("hidden", !m_run.finished);
        byId(id + "-answers").set("hidden", m_run.finished);
    }
    setText(byId(id + "-number"), str(t.questionPrefix) + number(m_run.question));
    if (m_run.pointsPanel)
        setText(byId(id + "-points"), str(quiz::texts::pointsPrefix) + number(*m_run.pointsPanel));
}

std::string Page::spokenQuestion() const
{
    const Test &t = *m_test;
    std::string heading = str(quiz::texts::headingQuestion) + number(m_run.question) + str(quiz::texts::headingOf)
                          + number(t.rules.questionCount);
    // A later pick of the same question leaves the screen as it was.
    if (m_run.pick > 1)
        return sentences({heading + str(quiz::texts::pickOf) + number(m_run.pick) + str(quiz::texts::headingOf)
                          + number(t.rules.picksOf(m_run.question))});
    const Shown s = shown(t, m_run);
    std::string options;
    for (std::size_t row = 0; row < s.options.size(); ++row) {
        if (s.options[row].empty())
            continue;
        if (!options.empty())
            options += "; ";
        options += str(detail::rowLabels[row]) + " " + str(s.options[row]);
    }
    return sentences({heading, s.question, options});
}

void Page::answer(int code)
{
    if (!m_test || !offers(*m_test, m_run, code))
        return;
    const std::string id(m_test->id);
    val focused = val::global("document")["activeElement"];
    m_run = quiz::answer(m_test->rules, m_run, code);
    drawRun();
    if (m_run.finished) {
        // At the result the focus is on its heading, not on a button that
        // one stray Enter would restart or leave.
        focus(byId(id + "-heading"));
        const Shown s = shown(*m_test, m_run);
        say(sentences({s.question, str(quiz::texts::pointsPrefix) + number(m_run.points),
                       m_test->kind == Kind::YesNo ? std::string_view() : std::string_view(byId(id + "-lower")["textContent"].as<std::string>())}));
        return;
    }
    // The focus stays on the answer pressed while it still takes one, or
    // on the nearest answer above that does.
    if (!focused.isNull() && focused["disabled"].isTrue()) {
        for (int c = focused["dataset"]["code"].isUndefined() ? 1 : numberIn(focused["dataset"]["code"].as<std::string>());
             c >= 1; --c) {
            if (offers(*m_test, m_run, c)) {
                focus(byId(id + "-answer-" + number(c)));
                break;
            }
        }
    }
    say(spokenQuestion());
}

void Page::leaveTest()
{
    byId(str(m_test->id)).set("hidden", true);
    m_test = nullptr;
    byId("main").set("hidden", false);
    focus(byId(m_openedFrom));
}

void Page::endProgram()
{
    closeMenus();
    for (const char *dialog : {"help", "about"}) {
        if (byId(dialog)["open"].as<bool>())
            byId(dialog).call<void>("close");
    }
    for (const Test &t : tests)
        byId(str(t.id)).set("hidden", true);
    m_test = nullptr;
    byId("main").set("hidden", true);
    byId("ended").set("hidden", false);
    focus(byId("start-again"));
}

void Page::startAgain()
{
    byId("ended").set("hidden", true);
    byId("main").set("hidden", false);
    m_openedFrom = "open-love";
    focus(byId(m_openedFrom));
}

// Where the focus goes back to when a dialog closes: where it was, or the
// title of the menu the dialog was opened from.
val focusToGiveBack()
{
    val focused = val::global("document")["activeElement"];
    val menu = focused.call<val>("closest", std::string("[role=menu]"));
    return menu.isNull() ? focused : byId(menu["id"].as<std::string>() + "-button");
}

void Page::openHelp(int topic)
{
    val help = byId("help");
    if (!help["open"].as<bool>())
        m_beforeDialog = focusToGiveBack();
    closeMenus();
    if (!help["open"].as<bool>()) {
        m_helpHistory.clear();
        m_topic = -1;
        help.call<void>("showModal");
    }
    showTopic(topic, true);
}

void Page::showTopic(int topic, bool remember)
{
    val article = byId("help-" + number(topic));
    if (article.isNull())
        return;
    if (m_topic >= 0) {
        byId("help-" + number(m_topic)).set("hidden", true);
        if (remember && m_topic != topic)
            m_helpHistory.push_back(m_topic);
    }
    m_topic = topic;
    article.set("hidden", false);
    byId("help-back").set("disabled", m_helpHistory.empty());
    const std::string title = article["dataset"]["title"].as<std::string>();
    setText(byId("help-title"), title + str(helptexts::titleJoin) + byId("main-title")["textContent"].as<std::string>());
    focus(byId("help-" + number(topic) + "-heading"));
}

void Page::openAbout()
{
    m_beforeDialog = focusToGiveBack();
    closeMenus();
    byId("about").call<void>("showModal");
    focus(byId("about-ok"));
}

void Page::closed(val event)
{
    giveFocusBack(event["target"]["id"].as<std::string>());
}

// A dialog gives the focus back to where it was taken from: at once when
// the page closes it, on its close event when the browser does (Escape).
void Page::giveFocusBack(const std::string &id)
{
    if (id != "help" && id != "about")
        return;
    if (m_beforeDialog.isNull())
        return;
    if (id == "help" && m_topic >= 0) {
        byId("help-" + number(m_topic)).set("hidden", true);
        m_topic = -1;
    }
    if (!byId("ended")["hidden"].as<bool>())
        return;
    if (m_beforeDialog["isConnected"].isTrue() && m_beforeDialog != val::global("document")["body"])
        focus(m_beforeDialog);
    else
        focus(byId(m_test ? str(m_test->id) + "-answer-1" : m_openedFrom));
    m_beforeDialog = val::null();
}

void Page::openMenu(val title, bool focusFirst)
{
    closeMenus();
    title.call<void>("setAttribute", std::string("aria-expanded"), std::string("true"));
    val list = byId(title.call<std::string>("getAttribute", std::string("aria-controls")));
    list.set("hidden", false);
    if (focusFirst)
        focus(list.call<val>("querySelector", std::string("[role=menuitem]")));
}

void Page::closeMenus(bool focusTitle)
{
    for (const char *id : {"menu-tests", "menu-help"}) {
        val list = byId(id);
        if (list["hidden"].as<bool>())
            continue;
        list.set("hidden", true);
        val title = byId(std::string(id) + "-button");
        title.call<void>("setAttribute", std::string("aria-expanded"), std::string("false"));
        if (focusTitle)
            focus(title);
    }
}

// Keys inside an open menu: arrows move, Escape closes, a letter picks the
// item it is underlined in.
bool Page::menuKey(const std::string &key)
{
    val focused = val::global("document")["activeElement"];
    val list = focused.call<val>("closest", std::string("[role=menu]"));
    const bool menuOpen =
        !val::global("document").call<val>("querySelector", std::string("[role=menu]:not([hidden])")).isNull();
    if (key == "Escape" && list.isNull() && menuOpen) {
        closeMenus(true);
        return true;
    }
    if (list.isNull()) {
        if (focused["className"].as<std::string>() == "menu-title" && (key == "ArrowDown" || key == "ArrowUp")) {
            openMenu(focused, true);
            return true;
        }
        return false;
    }
    val items = list.call<val>("querySelectorAll", std::string("[role=menuitem]"));
    const int count = items["length"].as<int>();
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (items[i] == focused)
            at = i;
    }
    if (key == "ArrowDown" || key == "ArrowUp" || key == "Home" || key == "End") {
        const int next = key == "Home" ? 0 : key == "End" ? count - 1 : (at + (key == "ArrowDown" ? 1 : count - 1)) % count;
        focus(items[next]);
        return true;
    }
    if (key == "Escape") {
        closeMenus(true);
        return true;
    }
    if (key == "ArrowLeft" || key == "ArrowRight") {
        const bool tests = list["id"].as<std::string>() == "menu-tests";
        openMenu(byId(tests ? "menu-help-button" : "menu-tests-button"), true);
        return true;
    }
    if (key == "Tab") {
        closeMenus(false);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        val letter = items[i].call<val>("querySelector", std::string("u"));
        if (!letter.isNull() && val::global("String")(letter["textContent"]).call<std::string>("toUpperCase") == key) {
            items[i].call<void>("click");
            return true;
        }
    }
    return false;
}

void Page::key(val event, const std::string &key)
{
    if (event["ctrlKey"].isTrue() || event["altKey"].isTrue() || event["metaKey"].isTrue())
        return;
    if (key == "F1") {
        event.call<void>("preventDefault");
        if (!dialogOpen() && byId("ended")["hidden"].as<bool>())
            openHelp(m_test ? m_test->helpTopic : helptopics::mainWindow);
        return;
    }
    if (menuKey(key)) {
        event.call<void>("preventDefault");
        return;
    }
    if (!m_test || dialogOpen())
        return;
    // An answer key presses its answer as a click would, and never does
    // anything else. A key names one character, or is a named key ("F2").
    const auto lead = static_cast<unsigned char>(key.empty() ? 0 : key[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (key.size() != length)
        return;
    for (std::size_t i = 0; i < m_test->answers.size(); ++i) {
        if (m_test->answers[i].keys.find(key) != std::string_view::npos) {
            event.call<void>("preventDefault");
            answer(int(i) + 1);
            return;
        }
    }
}

void Page::click(val event)
{
    val element = event["target"].call<val>("closest", std::string("[data-do]"));
    if (element.isNull()) {
        if (event["target"].call<val>("closest", std::string(".menu")).isNull())
            closeMenus();
        return;
    }
    const std::string action = element["dataset"]["do"].as<std::string>();
    if (action == "menu") {
        if (element.call<std::string>("getAttribute", std::string("aria-expanded")) == "true")
            closeMenus();
        else
            openMenu(element, event["detail"].as<int>() == 0); // by key: into the menu
    } else if (action.starts_with("open-")) {
        for (std::size_t i = 0; i < tests.size(); ++i) {
            if (action == "open-" + str(tests[i].id)) {
                m_openedFrom = element["role"].isString() && element["role"].as<std::string>() == "menuitem"
                                   ? "open-" + str(tests[i].id)
                                   : element["id"].as<std::string>();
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
        answer(numberIn(element["dataset"]["code"].as<std::string>()));
    } else if (action == "restart" && m_test) {
        m_run = quiz::restart(m_run);
        drawRun();
        focus(byId(str(m_test->id) + "-answer-1"));
        say(spokenQuestion());
    } else if (action == "leave" && m_test) {
        leaveTest();
    } else if (action == "test-help" && m_test) {
        openHelp(m_test->helpTopic);
    } else if (action == "about-ok") {
        byId("about").call<void>("close");
        giveFocusBack("about");
    } else if (action == "topic") {
        event.call<void>("preventDefault");
        std::string target = element["dataset"]["topic"].isUndefined()
                                 ? element.call<std::string>("getAttribute", std::string("href")).substr(6)
                                 : element["dataset"]["topic"].as<std::string>();
        showTopic(numberIn(target), true);
    } else if (action == "help-back" && !m_helpHistory.empty()) {
        const int topic = m_helpHistory.back();
        m_helpHistory.pop_back();
        showTopic(topic, false);
    } else if (action == "help-close") {
        byId("help").call<void>("close");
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

void click(val event)
{
    page().click(event);
}

void key(val event, std::string key)
{
    page().key(event, key);
}

void closed(val event)
{
    page().closed(event);
}

} // namespace

} // namespace web

EMSCRIPTEN_BINDINGS(mirveta)
{
    emscripten::function("click", &web::click);
    emscripten::function("key", &web::key);
    emscripten::function("closed", &web::closed);
}

int main()
{
    // The windows are in the page already; from here on they act.
    emscripten::val::module_property("attach")();
}
