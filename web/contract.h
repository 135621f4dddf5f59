/*
 * Turns lists of names, each a macro that applies X to pairs of a name and a value, into
 * compile-time constants, and has the compiler prove that they fit together. WEB_CONTRACT hands
 * every list and its group name to a GROUP macro, which here makes one namespace of string_view
 * constants per group. The lists are then expanded again into arrays and assertions for the check
 * functions, so a bad name stops the build and costs nothing at run time. They stay defined after
 * the header ends, so an includer can expand them with a macro of its own.
 */
#pragma once

// The page's names, once: the ids of its elements, the actions its
// controls name in data-do, and the attributes, classes, roles and
// selectors that the markup (markup.cpp), the view (page.cpp) and the
// journeys (the build writes them into contract.json, which
// autotests/journeys/browser.py reads) must agree on. page.js holds none:
// the view passes what it asks about, and assemble.cmake writes in the
// few it needs before the program runs. Each list below is written once
// and makes both the constants and the JSON.

#include <cstddef>
#include <iterator>
#include <string_view>

// Elements by their whole id.
#define WEB_CONTRACT_ID(X)                                                                                             \
    X(mainWindow, "main")                                                                                              \
    X(mainTitle, "main-title")                                                                                         \
    X(testsMenu, "menu-tests")                                                                                         \
    X(helpMenu, "menu-help")                                                                                           \
    X(homeLink, "home-link")                                                                                           \
    X(topicsHeading, "topics-heading")                                                                                 \
    X(testsLink, "tests-link")                                                                                         \
    X(palmistryLink, "palmistry-link")                                                                                 \
    X(otherLink, "other-link")                                                                                         \
    X(logo, "logo")                                                                                                    \
    X(logoStill, "logo-still") /* the logo's picture where motion is not wanted */                                     \
    X(logoToggle, "logo-toggle")                                                                                       \
    X(openLove, "open-love")                                                                                           \
    X(openChoice, "open-choice")                                                                                       \
    X(openYesNo, "open-yesno")                                                                                         \
    X(quit, "quit")                                                                                                    \
    X(love, "love")                                                                                                    \
    X(choice, "choice")                                                                                                \
    X(yesNo, "yesno")                                                                                                  \
    X(about, "about")                                                                                                  \
    X(aboutTitle, "about-title")                                                                                       \
    X(productLink, "product-link")                                                                                     \
    X(emailLink, "email-link")                                                                                         \
    X(siteLink, "site-link")                                                                                           \
    X(downloadLink, "download-link")                                                                                   \
    X(downloadLinkEnd, "download-link-end")                                                                            \
    X(aboutOk, "about-ok")                                                                                             \
    X(help, "help")                                                                                                    \
    X(helpTitle, "help-title")                                                                                         \
    X(helpContents, "help-contents")                                                                                   \
    X(helpBack, "help-back")                                                                                           \
    X(helpClose, "help-close")                                                                                         \
    X(ended, "ended")                                                                                                  \
    X(startAgain, "start-again")                                                                                       \
    X(announcer, "announcer")                                                                                          \
    X(problem, "problem")                                                                                              \
    X(programWasm, "program-wasm")

// An element's id after the id of the window (or menu, or topic) it
// belongs to; those ending in '-' take a number after them (an answer's
// code, 1 first).
#define WEB_CONTRACT_SUFFIX(X)                                                                                         \
    X(title, "-title")                                                                                                 \
    X(heading, "-heading")                                                                                             \
    X(question, "-question")                                                                                           \
    X(lower, "-lower")                                                                                                 \
    X(answers, "-answers")                                                                                             \
    X(row, "-row-")                                                                                                    \
    X(option, "-option-")                                                                                              \
    X(answer, "-answer-")                                                                                              \
    X(resultPanel, "-result-panel")                                                                                    \
    X(leave, "-leave")                                                                                                 \
    X(restart, "-restart")                                                                                             \
    X(quit, "-quit")                                                                                                   \
    X(help, "-help")                                                                                                   \
    X(number, "-number")                                                                                               \
    X(points, "-points")                                                                                               \
    X(menuButton, "-button")                                                                                           \
    X(markup, "-markup")

// An id made of this and a number: a help topic's article, by the topic's
// number in the help file.
#define WEB_CONTRACT_PREFIX(X) X(topic, "help-")

// What a control does, as its data-do names it. A test's opener is both
// the main window's button id and the action of the button and the menu
// item: the focus goes back to the button either way.
#define WEB_CONTRACT_ACTION(X)                                                                                         \
    X(menu, "menu")                                                                                                    \
    X(openLove, id::openLove)                                                                                          \
    X(openChoice, id::openChoice)                                                                                      \
    X(openYesNo, id::openYesNo)                                                                                        \
    X(quit, "quit")                                                                                                    \
    X(help, "help")                                                                                                    \
    X(menuLink, "menu-link")                                                                                           \
    X(about, "about")                                                                                                  \
    X(answer, "answer")                                                                                                \
    X(leave, "leave")                                                                                                  \
    X(restart, "restart")                                                                                              \
    X(quitFromTest, "quit-from-test")                                                                                  \
    X(testHelp, "test-help")                                                                                           \
    X(aboutOk, "about-ok")                                                                                             \
    X(topic, "topic")                                                                                                  \
    X(helpBack, "help-back")                                                                                           \
    X(helpClose, "help-close")                                                                                         \
    X(startAgain, "start-again")                                                                                       \
    X(logo, "logo")

// Custom data attributes, which HTML allows on any element if the name starts with data-. HTML
// lower-cases attribute names, and check::plain() refuses capitals here. A new value for action
// needs the same change in selector::action, or the has() assertion at the end stops the build.
#define WEB_CONTRACT_ATTRIBUTE(X)                                                                                      \
    X(action, "data-do")                                                                                               \
    X(code, "data-code")                                                                                               \
    X(topic, "data-topic")                                                                                             \
    X(title, "data-title")                                                                                             \
    X(ready, "data-ready") /* on the root element once the program runs */

// Only menu and menuTitle are tied to a selector by an assertion. A class may share its text with
// names of other groups, as menu does with an action and a role, because each group has its own
// namespace.
#define WEB_CONTRACT_CLASS(X)                                                                                          \
    X(test, "test")                                                                                                    \
    X(answer, "answer")                                                                                                \
    X(option, "option")                                                                                                \
    X(statusBar, "statusbar")                                                                                          \
    X(menu, "menu")                                                                                                    \
    X(menuTitle, "menu-title")                                                                                         \
    X(navy, "navy")                                                                                                    \
    X(unused, "unused")

// These values are roles defined by WAI-ARIA, by which assistive technology knows a menu and its
// items, so they can't be renamed at will as an id can. The selectors menuList and menuItem repeat
// them.
#define WEB_CONTRACT_ROLE(X)                                                                                           \
    X(menu, "menu")                                                                                                    \
    X(menuItem, "menuitem")

// What the view asks the page to look for; each is made of a name above,
// as the checks below hold.
#define WEB_CONTRACT_SELECTOR(X)                                                                                       \
    X(action, "[data-do]")                                                                                             \
    X(menu, ".menu")                                                                                                   \
    X(menuTitle, ".menu-title")                                                                                        \
    X(menuList, "[role=menu]")                                                                                         \
    X(menuItem, "[role=menuitem]")                                                                                     \
    X(button, "button")                                                                                                \
    X(accessLetter, "u") /* the letter a caption underlines */

// Each list with the name of its namespace and of its part of the JSON.
#define WEB_CONTRACT(GROUP)                                                                                            \
    GROUP(id, WEB_CONTRACT_ID)                                                                                         \
    GROUP(suffix, WEB_CONTRACT_SUFFIX)                                                                                 \
    GROUP(prefix, WEB_CONTRACT_PREFIX)                                                                                 \
    GROUP(action, WEB_CONTRACT_ACTION)                                                                                 \
    GROUP(attribute, WEB_CONTRACT_ATTRIBUTE)                                                                           \
    GROUP(className, WEB_CONTRACT_CLASS)                                                                               \
    GROUP(role, WEB_CONTRACT_ROLE)                                                                                     \
    GROUP(selector, WEB_CONTRACT_SELECTOR)

namespace web::contract {

// inline gives each constant one definition shared by all the files that include the header. The
// value need not be a literal: the action openLove is id::openLove, itself a string_view, so a
// macro given to the lists must treat value as an expression.
#define WEB_CONTRACT_CONSTANT(name, value) inline constexpr std::string_view name = value;
// LIST is the name of a list macro, passed without parentheses so that it expands only here, with
// the macro for one name as its X. For the group id this gives namespace id, holding mainWindow =
// "main", mainTitle = "main-title" and so on.
#define WEB_CONTRACT_NAMESPACE(group, LIST)                                                                            \
    namespace group {                                                                                                  \
    LIST(WEB_CONTRACT_CONSTANT)                                                                                        \
    }
// The groups open in the order WEB_CONTRACT gives, and id has to precede action, whose three test
// openers are read from it. One name in two groups makes two constants, such as id::quit = "quit"
// and suffix::quit = "-quit"; twice in one group it is a redefinition and doesn't compile.
WEB_CONTRACT(WEB_CONTRACT_NAMESPACE)
#undef WEB_CONTRACT_NAMESPACE
#undef WEB_CONTRACT_CONSTANT

// The help file's first topic, its contents, which the menu item and the
// help's own button open.
inline constexpr int contentsTopic = 0;

// The element a help topic's link (href="#help-N") leads to is its
// article; the view reads the number after this.
inline constexpr std::string_view topicLink = "#help-";

namespace check {

// Plain names: nothing in them to escape in HTML, JavaScript, JSON or CMake.
consteval bool plain(std::string_view name)
{
    // One character outside the set refuses the name: data-do passes, Data-do fails at its D and
    // menu_link at the underscore. Letters beyond ASCII fail too, as their UTF-8 bytes lie outside
    // both ranges.
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    // The loop finds nothing to refuse in an empty name, so that case is turned down here.
    return !name.empty();
}

// Each value brings its own comma, so several lists can follow one another in an initializer with
// nothing between them; the comma after the last value is allowed there.
#define WEB_CONTRACT_VALUE(name, value) value,
// Whole ids have an array of their own because they must also be distinct. The other names may
// repeat: menu is at once an action, a class and a role.
inline constexpr std::string_view ids[] = {WEB_CONTRACT_ID(WEB_CONTRACT_VALUE)};
// The other names but the selectors.
inline constexpr std::string_view others[] = {
    WEB_CONTRACT_SUFFIX(WEB_CONTRACT_VALUE) WEB_CONTRACT_PREFIX(WEB_CONTRACT_VALUE)
    WEB_CONTRACT_ACTION(WEB_CONTRACT_VALUE) WEB_CONTRACT_ATTRIBUTE(WEB_CONTRACT_VALUE)
    WEB_CONTRACT_CLASS(WEB_CONTRACT_VALUE) WEB_CONTRACT_ROLE(WEB_CONTRACT_VALUE)};
#undef WEB_CONTRACT_VALUE

// Both arrays must pass. As a consteval function it runs only in the compiler, which is why the
// arrays it reads are constexpr. Selectors are left out, since their dots, brackets and equals
// signs would fail plain(); quotable() looks at them.
consteval bool allPlain()
{
    for (std::string_view n : ids) {
        if (!plain(n))
            return false;
    }
    // Suffixes and the prefix are tested with their leading or trailing '-', which plain() allows.
    // An id joined from plain parts and a number, such as love-answer-1, is then plain as well.
    for (std::string_view n : others) {
        if (!plain(n))
            return false;
    }
    return true;
}

// A selector goes into JSON and JavaScript as it is.
consteval bool quotable(std::string_view selector)
{
    // Looks for the double quote, the single quote and the backslash, which would end or alter a
    // quoted string. An attribute's value in a selector is therefore written bare: [role=menu]
    // passes, and with quotes round menu it would be refused. CSS takes a bare value that is an
    // identifier, as the role names are.
    return selector.find_first_of("\"'\\") == std::string_view::npos;
}

// A lookup by id finds only the first of two elements that share one. Ids joined from a suffix or
// the topic prefix are not in this array, so a new one has to be kept apart by hand: help with the
// suffix title gives help-title, the value of helpTitle.
consteval bool idsDistinct()
{
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        // Starting at i + 1 compares each pair once and never an id with itself: three ids give
        // the pairs 0-1, 0-2 and 1-2. The comparison is of characters, not addresses.
        for (std::size_t j = i + 1; j < std::size(ids); ++j) {
            if (ids[i] == ids[j])
                return false;
        }
    }
    return true;
}

// A selector for an attribute's presence, a class or a role.
consteval bool has(std::string_view selector, std::string_view attribute)
{
    // The length comes first and makes the rest valid: with at least two characters, front(),
    // back() and substr(1) have something to read. For data-do the selector must have 7 + 2 = 9
    // characters, so [data-do=menu], which asks for a value and not just presence, fails.
    return selector.size() == attribute.size() + 2 && selector.front() == '[' && selector.back() == ']'
           && selector.substr(1, attribute.size()) == attribute;
}
consteval bool ofClass(std::string_view selector, std::string_view name)
{
    // Equal lengths rule out a selector that merely begins with the class: for menu it must have 4
    // + 1 = 5 characters, and .menu-title has 11.
    return selector.size() == name.size() + 1 && selector.front() == '.' && selector.substr(1) == name;
}
consteval bool ofRole(std::string_view selector, std::string_view role)
{
    constexpr std::string_view start = "[role=";
    // The length is that of the start, the role and the closing bracket: 6 + 4 + 1 = 11 for
    // [role=menu] and 6 + 8 + 1 = 15 for [role=menuitem], so neither passes for the other although
    // both begin alike.
    return selector.size() == start.size() + role.size() + 1 && selector.substr(0, start.size()) == start
           && selector.substr(start.size(), role.size()) == role && selector.back() == ']';
}

} // namespace check

// One assertion per selector, so the condition that fails carries that selector's name. It looks
// up the constant made above and leaves value unused, which checks the very text the program gets.
#define WEB_CONTRACT_QUOTABLE(name, value) static_assert(check::quotable(selector::name));
// The macro ends in its own semicolon, so none follows the list. button and accessLetter are
// element names tied to no list above, and this is their only check.
WEB_CONTRACT_SELECTOR(WEB_CONTRACT_QUOTABLE)
#undef WEB_CONTRACT_QUOTABLE
static_assert(check::allPlain(), "the page's names are plain: small letters, digits and '-'");
static_assert(check::idsDistinct(), "no two elements of the page have the same id");
// selector::action is written out in full, not joined from attribute::action, so this assertion
// and those after it hold the copies together. Were data-do renamed in the attribute list alone,
// [data-do] would no longer match and the build would stop.
static_assert(check::has(selector::action, attribute::action));
static_assert(check::ofClass(selector::menu, className::menu));
static_assert(check::ofClass(selector::menuTitle, className::menuTitle));
static_assert(check::ofRole(selector::menuList, role::menu));
static_assert(check::ofRole(selector::menuItem, role::menuItem));
// A link to topic 3 is #help-3 and leads to the element whose id is help-3. What follows the '#'
// must be exactly the articles' prefix, or links would lead to no article.
static_assert(topicLink.substr(1) == prefix::topic && topicLink.front() == '#');

} // namespace web::contract
