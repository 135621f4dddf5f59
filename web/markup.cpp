/*
 * Draws the page's markup with the Html writer. body() gives what the page starts with, and
 * laterWindows() gives the test windows and the two dialogs, each as a text of its own with its
 * id. Small helpers write captions, links, buttons and menus, which the window functions nest
 * through paired open() and close() calls. The ids of a test window's elements are joined from the
 * window's id and shared suffixes. The help file passes through topics() and webBody() into one
 * article for each topic. A malformed help file or an element left open ends the program with an
 * error.
 */
#include "markup.h"

#include "contract.h"
#include "html.h"
#include "core/helptexts.h"
#include "core/release.h"
#include "core/texts.h"
#include "core/links.h"
#include "tests.h"
#include "uitexts.h"
#include "utf8.h"
#include "words.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace web {

namespace {

using namespace contract;
using uitexts::of;

// webBody() swaps this wording for the one about help over a test, and replaceAll() does nothing
// when it finds no match. Without this check a reworded help file would reach the page unswapped
// and unnoticed.
static_assert(uitexts::helpFile.find(words::helpBesideTest) != std::string_view::npos,
              "the help file still says how help is read beside a test");

std::string number(int n)
{
    return std::to_string(n);
}

// The result owns its characters, while attributes hold only views. A joined text may be passed
// straight into an open() call, where it lives until the statement ends; one needed by several
// statements has to be kept in a variable, as menu() keeps titleId.
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view p : parts)
        out += p;
    return out;
}

// A menu or button caption: '&' marks the access letter, drawn underlined
// in the element the view finds it by (selector::accessLetter, a tag).
Html &caption(Html &html, std::string_view text, bool underline = true)
{
    // Unmarked text goes out byte by byte. A character of several bytes still arrives whole, since
    // escape() changes only single ASCII characters.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An '&' that ends the text marks nothing and is written as itself.
        if (text[i] != '&' || i + 1 == text.size()) {
            html.text(text.substr(i, 1));
            continue;
        }
        const std::string_view letter = utf8::characterAt(text, i + 1);
        if (underline)
            html.element(selector::accessLetter, {}, letter);
        else
            html.text(letter);
        // Steps over the letter, and the loop's own step covers the '&'. With '&' at 0 and a
        // letter of two bytes, i becomes 2 and then 3, the first byte after the letter.
        i += letter.size();
    }
    return html;
}

// A link to a site page: the browser opens it in a new tab, tells it
// nothing of this page, and the title is the desktop's hint.
void link(Html &html, std::string_view name, std::string_view address, std::string_view text,
          std::string_view hint = {})
{
    // The prefix has seven characters. A mail address opens no page, so its link gets neither
    // target nor rel.
    const bool away = address.substr(0, 7) != "mailto:";
    html.element("a",
                 {{"id", name}, {"href", address}, Attribute::when(away, "target", "_blank"),
                  Attribute::when(away, "rel", "noopener noreferrer"), Attribute::when(!hint.empty(), "title", hint)},
                 text);
}

// A command button opened: its id and action, then `more`; the caller
// writes what it shows and closes it.
Html &button(Html &html, std::string_view name, std::string_view does, Attributes more = {})
{
    // The attributes in `more` must not repeat these three: a browser keeps the first of two
    // attributes with the same name and ignores the other.
    return html.open("button", {{"type", "button"}, {"id", name}, {attribute::action, does}}, more);
}

void titleBar(Html &html, std::string_view name, std::string_view title, bool icon = true)
{
    // The id is what the window's aria-labelledby points to, so this heading is also the window's
    // name for a screen reader.
    html.open("h1", {{"class", "titlebar"}, {"id", name}});
    if (icon)
        html.empty("img", {{"src", "icon-16.png"}, {"alt", ""}, {"width", "16"}, {"height", "16"}});
    html.text(title).close();
}

void menuItem(Html &html, std::string_view does, std::string_view text)
{
    // The list element stands between the menu and its item; role none takes it out of what a
    // screen reader sees, so the item counts as the menu's own. A tabindex of -1 keeps the item
    // out of the Tab order while a script can still focus it.
    html.open("li", {{"role", "none"}})
        .open("button", {{"type", "button"}, {"role", role::menuItem}, {"tabindex", "-1"}, {attribute::action, does}});
    caption(html, text);
    html.close().close();
}

void separator(Html &html)
{
    html.element("li", {{"role", "separator"}}, {});
}

// A menu: its title, a button named by the list's id, and the list, whose
// items `items` writes.
template<typename Items>
void menu(Html &html, std::string_view list, std::string_view title, Items items)
{
    // The button's id is made from the list's, and each refers to the other: aria-controls leads
    // from button to list, aria-labelledby back. The list starts hidden, which matches
    // aria-expanded at false, so the two have to change together.
    const std::string titleId = joined({list, suffix::menuButton});
    html.open("div", {{"class", className::menu}})
        .open("button", {{"type", "button"}, {"id", titleId}, {"class", className::menuTitle},
                         {attribute::action, action::menu}, {"aria-haspopup", "menu"}, {"aria-expanded", "false"},
                         {"aria-controls", list}});
    caption(html, title, false);
    html.close().open("ul",
                      {{"role", role::menu}, {"id", list}, {"aria-labelledby", titleId}, Attribute::flag("hidden")});
    // The items land inside the list because it is open at this moment. They must close whatever
    // they open, or the two closes below would end the wrong elements.
    items();
    html.close().close();
}

void mainWindow(Html &html)
{
    const auto &form = uitexts::mainwindow;
    html.open("section", {{"class", "window"}, {"id", id::mainWindow}, {"aria-labelledby", id::mainTitle}});
    titleBar(html, id::mainTitle, of(form, "MainWindow", "windowTitle"));
    html.open("nav", {{"class", "menubar"}, {"aria-label", "Меню программы"}});
    menu(html, id::testsMenu, of(form, "testsMenu", "title"), [&] {
        menuItem(html, action::openLove, of(form, "loveScaleAction"));
        menuItem(html, action::openChoice, of(form, "multipleChoiceAction"));
        menuItem(html, action::openYesNo, of(form, "yesNoAction"));
        separator(html);
        menuItem(html, action::quit, of(form, "quitAction"));
    });
    menu(html, id::helpMenu, of(form, "helpMenu", "title"), [&] {
        menuItem(html, action::help, of(form, "helpContentsAction"));
        separator(html);
        // This item is a link, and menuItem() writes only buttons. The roles and the tabindex are
        // repeated from there, so a change to one belongs in the other too.
        html.open("li", {{"role", "none"}})
            .open("a", {{"role", role::menuItem}, {"tabindex", "-1"}, {"href", links::homePage}, {"target", "_blank"},
                        {"rel", "noopener noreferrer"}, {attribute::action, action::menuLink}});
        caption(html, of(form, "homePageAction"));
        html.close().close();
        separator(html);
        menuItem(html, action::about, of(form, "aboutAction"));
    });
    html.close();

    html.open("div", {{"class", "client"}}).open("div", {{"class", "bevel"}});
    html.open("p", {{"class", "wisdom"}})
        .element("span", {}, of(form, "wisdomLabel"))
        .text(" ")
        .element("span", {}, of(form, "wisdomEndLabel"))
        .close();
    html.open("p", {{"class", "first-step"}})
        .element("span", {{"class", "purple"}}, of(form, "firstStepLabel"))
        .text(" ");
    link(html, id::homeLink, links::homePage, links::homePageCaption, links::siteMain);
    html.close();
    html.open("div", {{"class", "topics"}})
        .element("h2", {{"id", id::topicsHeading}}, of(form, "topicsLabel"))
        .open("ul", {{"aria-labelledby", id::topicsHeading}});
    // Id, address and text of each link. The loop below passes the address a second time as the
    // hint, so the title shows where the link leads.
    const std::tuple<std::string_view, std::string_view, std::string_view> topicLinks[] = {
        {id::testsLink, links::testsPage, of(form, "testsLink")},
        {id::palmistryLink, links::palmistryPage, of(form, "palmistryLink")},
        {id::otherLink, links::otherPage, of(form, "otherTopicsLink")},
    };
    for (const auto &[name, address, text] : topicLinks) {
        html.open("li");
        link(html, name, address, text, address);
        html.close();
    }
    html.close().close();
    html.open("div", {{"class", "news"}})
        .element("h2", {}, of(form, "newsHeadingLabel"))
        .element("p", {}, of(form, "newsLabel"))
        .close();
    // The logo moves, but stands still where the person's system asks for
    // less motion, and its button stops it and starts it again (page.cpp).
    html.open("p", {{"class", "brand"}})
        .open("picture")
        .empty("source", {{"id", id::logoStill}, {"media", "(prefers-reduced-motion: reduce)"},
                          {"srcset", "logo-still.png"}})
        .empty("img", {{"id", id::logo}, {"src", "logo.gif"}, {"alt", ""}, {"width", "25"}, {"height", "25"}})
        .close()
        .text(" ")
        .element("span", {{"lang", "en"}}, of(form, "brandLabel"))
        .element("sup", {{"lang", "en"}}, of(form, "trademarkLabel"));
    // Drawn for a moving logo: not pressed, and labelled with the words for stopping it. The
    // button holds no text, so aria-label gives it its name.
    button(html, id::logoToggle, action::logo,
           {{"class", "logo-toggle"}, {"aria-pressed", "false"}, {"aria-label", words::stopLogo},
            {"title", words::stopLogo}})
        .close();
    html.close();
    // Ends the bevel only. The client area stays open, so the command buttons follow the bevel
    // inside it.
    html.close();

    // The four buttons carry the same actions as the menu items for the three tests and for
    // quitting. Unlike those items they have ids.
    html.open("div", {{"class", "commands"}});
    button(html, id::openLove, action::openLove, {{"title", of(form, "loveScaleButton", "toolTip")}})
        .text(of(form, "loveScaleButton"))
        .close();
    button(html, id::openChoice, action::openChoice, {{"title", of(form, "multipleChoiceButton", "toolTip")}})
        .text(of(form, "multipleChoiceButton"))
        .close();
    button(html, id::openYesNo, action::openYesNo, {{"title", of(form, "yesNoButton", "toolTip")}})
        .text(of(form, "yesNoButton"))
        .close();
    button(html, id::quit, action::quit, {{"class", "quit"}}).text(of(form, "quitButton")).close();
    html.close().close().close();
}

// One function draws all tests. The multiple choice test gets rows with a letter, an option and a
// button, and a hidden result panel around its lower box. Another test gets bare answer buttons
// and, where it has a lower box, that box above them.
void testWindow(Html &html, const TestWindow &test)
{
    const std::string_view window = test.id;
    // The ids of the window's elements: its own, then theirs.
    const auto part = [&](std::string_view end) { return joined({window, end}); };
    const auto numbered = [&](std::string_view end, const std::string &code) { return joined({window, end, code}); };
    const quiz::Test &core = test.core();
    // Drawn as a new run shows it, so that the view has nothing to change
    // when the window is first opened (web/page.cpp's drawRun()).
    const quiz::TestView shows = quiz::view(core, quiz::Run{});
    const bool options = test.test == quiz::TestId::MultipleChoice;
    html.open("section", {{"class", joined({"window ", className::test, " ", window})}, {"id", window},
                          {"aria-labelledby", part(suffix::title)}, Attribute::flag("hidden")});
    titleBar(html, part(suffix::title), test.title);
    html.open("div", {{"class", "client"}});
    if (!core.source.empty())
        html.element("p", {{"class", "source"}}, core.source);
    // The heading says where one is, and names the answers; the question is
    // said once, by the page's live region.
    html.element("h2", {{"class", "heading"}, {"id", part(suffix::heading)}, {"tabindex", "-1"}}, shows.heading);
    html.element("div", {{"class", "question"}, {"id", part(suffix::question)}}, shows.question);
    // The multiple choice test has its lower box further down, in the result panel; leaving it out
    // here keeps the same id from being written twice. Where the view has no lower text, the box
    // is drawn empty.
    if (core.hasLowerBox && !options)
        html.element("div", {{"class", "lower"}, {"id", part(suffix::lower)}}, shows.lower.value_or(""));
    html.open("div", {{"class", "answers"}, {"id", part(suffix::answers)}, {"role", "group"},
                      {"aria-labelledby", part(suffix::heading)}});
    for (std::size_t i = 0; i < shows.answers().size(); ++i) {
        const quiz::Row &row = shows.rows[i];
        // Codes count from 1 while rows and captions are indexed from 0: i = 0 gives code 1. The
        // code ends the ids of this answer's elements and is also the value of the button's code
        // attribute, so the two agree.
        const std::string code = number(int(i) + 1);
        if (options) {
            // A row: its letter, its option and its button, which the view
            // names by both (a label made of two elements is read twice).
            const bool unused = row.option.empty();
            // An empty option makes the class "row", a blank and className::unused; otherwise it
            // is "row" alone, with no blank behind it. An unused row is still written, so the
            // numbering has no gaps.
            html.open("div", {{"class", joined({"row", unused ? " " : "", unused ? className::unused : ""})},
                              {"id", numbered(suffix::row, code)}})
                .element("span", {{"class", "letter"}, {"aria-hidden", "true"}}, detail::rowLabels[i])
                .element("span", {{"class", className::option}, {"id", numbered(suffix::option, code)}}, row.option);
        }
        // The label is written only where there are options; elsewhere the caption inside the
        // button names it. An answer the new run does not enable starts disabled.
        html.element("button",
                     {{"type", "button"}, {"class", className::answer}, {"id", numbered(suffix::answer, code)},
                      {attribute::action, action::answer}, {attribute::code, code},
                      Attribute::when(options, "aria-label", answerLabel(test.captions[i], row.option)),
                      Attribute::flag("disabled", !row.enabled)},
                     test.captions[i]);
        // Ends the row opened above under the same condition. Without options the buttons stand
        // directly in the group, and a close here would end the group after the first answer.
        if (options)
            html.close();
    }
    html.close();
    // Written for the multiple choice test whatever hasLowerBox says, hidden and with an empty
    // box.
    if (options)
        html.open("div", {{"class", "result-panel"}, {"id", part(suffix::resultPanel)}, Attribute::flag("hidden")})
            .element("div", {{"class", "lower"}, {"id", part(suffix::lower)}}, {})
            .close();
    html.open("div", {{"class", "commands"}});
    button(html, part(suffix::leave), action::leave).text(test.commands.leaveTest).close();
    button(html, part(suffix::restart), action::restart).text(test.commands.restart).close();
    button(html, part(suffix::quit), action::quitFromTest).text(test.commands.leaveProgram).close();
    button(html, part(suffix::help), action::testHelp,
           {{"class", "glyph"}, {"aria-label", quiz::texts::help}, {"title", quiz::texts::help}})
        .empty("img", {{"src", "help-glyph.png"}, {"alt", ""}, {"width", "15"}, {"height", "16"}})
        .close();
    html.close();
    // The number and the points carry ids by which they can be found again; the total has none.
    // The points panel starts empty.
    html.open("div", {{"class", className::statusBar}})
        .element("span", {}, shows.totalPanel)
        .element("span", {{"id", part(suffix::number)}, {"title", quiz::texts::questionPanelName}}, shows.questionPanel)
        .element("span", {{"id", part(suffix::points)}, {"title", quiz::texts::pointsPanelName}}, {})
        .close();
    html.close().close();
}

void aboutDialog(Html &html)
{
    const auto &form = uitexts::aboutwindow;
    html.open("dialog", {{"class", "window about"}, {"id", id::about}, {"aria-labelledby", id::aboutTitle}});
    titleBar(html, id::aboutTitle, of(form, "AboutWindow", "windowTitle"), false);
    html.open("div", {{"class", "client"}}).open("div", {{"class", "panel"}});
    html.open("p", {{"class", "collection"}}).text(of(form, "collectionLabel")).empty("br");
    link(html, id::productLink, links::productPage, of(form, "productLink"));
    html.close();
    html.open("p", {{"class", "version"}})
        .text(release::versionPrefix)
        .text(release::version)
        .text(release::versionSeparator)
        .text(release::date)
        .close();
    // Three captions with their values in one list. The values that are links are opened by hand,
    // because element() takes only text, and each has to be closed before the next caption is
    // written.
    html.open("dl").element("dt", {}, of(form, "authorCaption")).element("dd", {}, links::author);
    html.element("dt", {}, of(form, "emailCaption")).open("dd");
    link(html, id::emailLink, joined({"mailto:", links::email}), links::email);
    html.close().element("dt", {}, of(form, "siteCaption")).open("dd");
    link(html, id::siteLink, links::homePage, links::homePageCaption);
    html.close().close();
    // The link below is not made with link(), which takes a single text, while this one holds two
    // spans with a line break between them. Its target and rel therefore have to be kept in step
    // with link() by hand.
    html.open("p", {{"class", "download"}}).text(of(form, "downloadCaption")).empty("br");
    // The address spans two lines that light up as one link.
    html.open("a", {{"id", id::downloadLink}, {"class", "download-pair"}, {"href", links::download},
                    {"target", "_blank"}, {"rel", "noopener noreferrer"}})
        .element("span", {}, links::downloadSite)
        .empty("br")
        .element("span", {{"id", id::downloadLinkEnd}}, of(form, "downloadLinkEnd"))
        .close()
        .close();
    html.close();
    button(html, id::aboutOk, action::aboutOk, {{"class", "wide"}}).text(of(form, "okButton")).close();
    html.close().close();
}

// The build stops at a help file it cannot draw whole.
[[noreturn]] void stop(const char *why)
{
    // Callers rely on this never returning: webBody() goes on to use a position, and topics() a
    // number, that would be wrong after a failed check.
    std::fprintf(stderr, "prerender: %s\n", why);
    std::exit(1);
}

// The help file: "@topic NUMBER TITLE" lines start topics whose bodies are
// HTML fragments; '#' lines before the first are comments.
struct Topic {
    int number;
    // A view into uitexts::helpFile, while the body is a copy, being put together line by line.
    std::string_view title;
    std::string body;
};

// `from` must not be empty: an empty text is found at every position, and the loop would not end.
void replaceAll(std::string &text, std::string_view from, std::string_view to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. Turning a into ab in "aa" gives "aba", then "abab", and stops.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A topic's body as a page has it: a bold paragraph of its own is a
// heading, a link to a topic stays in the help, tables lose the look the
// style sheet gives.
std::string webBody(std::string body)
{
    for (std::size_t at = body.find("<p><b>"); at != std::string::npos; at = body.find("<p><b>", at + 1)) {
        const std::size_t end = body.find("</b></p>", at);
        const std::size_t line = body.find('\n', at);
        // Left as paragraphs are one with no closing pair, one whose closing pair lies on a later
        // line, and one with a second bold part before it, where the bold text is not the whole
        // paragraph. With no further bold part find() gives npos, the largest value, and the last
        // test is false.
        if (end == std::string::npos || (line != std::string::npos && line < end) || body.find("<b>", at + 6) < end)
            continue;
        // The ending is replaced first because that moves nothing before it. With at = 0 and a
        // heading of four letters, end is 10; putting four characters for the first six beforehand
        // would move the ending to 8 and leave end pointing at the wrong place.
        body.replace(end, 8, "</h3>");
        body.replace(at, 6, "<h3>");
    }
    // Only the start of the attribute is replaced, so the topic's number stays: a link to topic:3
    // ends up as topicLink followed by 3, with the action attribute put in front of it.
    replaceAll(body, "href=\"topic:", joined({attribute::action, "=\"", action::topic, "\" href=\"", topicLink}));
    replaceAll(body, words::helpBesideTest, words::helpOverTest);
    // The blank in the search text finds only tables that have attributes. The cut stops before
    // the first '>', which stays and closes the bare tag, so the next search does not match it
    // again.
    for (std::size_t at = body.find("<table "); at != std::string::npos; at = body.find("<table ", at + 1)) {
        const std::size_t end = body.find('>', at);
        if (end == std::string::npos)
            stop("a <table in the help file has no '>': the rest of its topic would be lost");
        body.replace(at, end - at, "<table");
    }
    return body;
}

std::vector<Topic> topics()
{
    std::vector<Topic> out;
    std::string_view file = uitexts::helpFile;
    while (!file.empty()) {
        const std::size_t end = file.find('\n');
        std::string_view line = file.substr(0, end);
        // What is left shrinks by a line each turn. A last line without a newline leaves it empty,
        // which ends the loop.
        file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
        constexpr std::string_view marker = "@topic ";
        if (line.substr(0, marker.size()) == marker) {
            line.remove_prefix(marker.size());
            // For "@topic 12 Love" the line is now "12 Love": blank is 2, the digits are "12", n
            // goes from 1 to 12, and the title starts at 3. Without a blank the whole rest is the
            // number and the title is empty.
            const std::size_t blank = line.find(' ');
            const std::string_view digits = line.substr(0, blank);
            // Nine digits at most keep n at or below 999999999, which fits an int of 32 bits. A
            // second blank behind the marker leaves no digits and stops the build as well.
            if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
                stop("a topic in the help file is numbered otherwise than in digits");
            int n = 0;
            for (char c : digits)
                n = n * 10 + (c - '0');
            out.push_back({n, blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1), {}});
        } else if (!out.empty()) {
            // Reached only once a topic has begun, so whatever stands before the first one is
            // dropped, while a '#' line inside a topic stays in its body. webBody() needs the
            // newline put back here to tell whether a heading ends on its own line.
            out.back().body.append(line).append("\n");
        }
    }
    return out;
}

void helpDialog(Html &html)
{
    html.open("dialog", {{"class", "window help"}, {"id", id::help}, {"aria-labelledby", id::helpTitle}});
    titleBar(html, id::helpTitle, of(uitexts::mainwindow, "MainWindow", "windowTitle"));
    html.open("div", {{"class", "client"}}).open("div", {{"class", "help-commands"}});
    // caption() returns the writer with the button still open, so the close() behind it ends the
    // button. This button shares its action with the topic links in the text, but carries its
    // topic's number in an attribute.
    caption(button(html, id::helpContents, action::topic, {{attribute::topic, number(contentsTopic)}}),
            helptexts::contents)
        .close();
    caption(button(html, id::helpBack, action::helpBack), helptexts::back).close();
    caption(button(html, id::helpClose, action::helpClose), helptexts::close).close();
    html.close();
    html.open("div", {{"class", "help-text"}, {"role", "document"}, {"aria-label", helptexts::textName}});
    // Every topic is written into the dialog, hidden. The ids come from the topics' numbers, so no
    // two topics may share a number.
    for (const Topic &t : topics()) {
        const std::string article = joined({prefix::topic, number(t.number)});
        const std::string heading = joined({article, suffix::heading});
        // The title is escaped, here and in the heading, so in the help file it is plain text,
        // whereas the body is HTML and goes in unescaped.
        html.open("article", {{"id", article}, {attribute::title, t.title}, {"aria-labelledby", heading},
                              Attribute::flag("hidden")})
            .element("h2", {{"id", heading}, {"tabindex", "-1"}}, t.title)
            .markup(webBody(t.body)) // the help file's own HTML
            .close();
    }
    html.close().close().close();
}

} // namespace

std::string body()
{
    Html html;
    mainWindow(html);
    // Written hidden beside the main window, with the button for starting again inside it, so that
    // showing the end of the program needs no new markup.
    html.open("section", {{"class", "ended"}, {"id", id::ended}, Attribute::flag("hidden")})
        .open("h1")
        // The quotes as the page has always had them: plain characters.
        .markup("\"")
        .text(release::displayName)
        .markup("\"")
        .text(words::ended)
        .text(".")
        .close();
    button(html, id::startAgain, action::startAgain).text(words::startAgain).close();
    html.close();
    // The live region, through which the view speaks (web/page.cpp's say()).
    html.element("div", {{"id", id::announcer}, {"class", "visually-hidden"}, {"aria-live", "polite"}}, {});
    return html.take();
}

// The pairs follow the order of the tests, then come the about and help dialogs. The markup is
// owned by the result; the ids are only views.
std::vector<std::pair<std::string_view, std::string>> laterWindows()
{
    std::vector<std::pair<std::string_view, std::string>> out;
    // Each window gets a writer of its own, so take() checks it alone and an error prints only
    // that window's markup. `draw` is anything callable with an Html: the dialogs' functions as
    // they are, or a lambda that adds the test.
    const auto drawn = [](auto draw) {
        Html html;
        draw(html);
        return html.take();
    };
    for (const TestWindow &t : tests)
        out.emplace_back(t.id, drawn([&](Html &html) { testWindow(html, t); }));
    out.emplace_back(id::about, drawn(aboutDialog));
    out.emplace_back(id::help, drawn(helpDialog));
    return out;
}

} // namespace web
