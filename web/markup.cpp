#include "markup.h"

#include "core/helptexts.h"
#include "core/release.h"
#include "core/texts.h"
#include "core/links.h"
#include "tests.h"
#include "uitexts.h"

#include <cstddef>
#include <string>
#include <vector>

namespace web {

namespace {

using uitexts::of;

std::string number(int n)
{
    return std::to_string(n);
}

void append(std::string &out, std::initializer_list<std::string_view> parts)
{
    for (std::string_view p : parts)
        out += p;
}

// A link to a site page: the browser opens it in a new tab, tells it
// nothing of this page, and the title is the desktop's hint.
std::string link(std::string_view id, std::string_view address, std::string_view text,
                 std::string_view hint = {}, std::string_view cls = {})
{
    std::string out = "<a id=\"" + std::string(id) + "\" href=\"" + escape(address) + "\"";
    if (address.substr(0, 7) != "mailto:")
        out += " target=\"_blank\" rel=\"noopener noreferrer\"";
    if (!hint.empty())
        out += " title=\"" + escape(hint) + "\"";
    if (!cls.empty())
        out += " class=\"" + std::string(cls) + "\"";
    out += ">" + escape(text) + "</a>";
    return out;
}

std::string button(std::string_view id, std::string_view action, std::string_view text, std::string_view extra = {})
{
    std::string out = "<button type=\"button\" id=\"" + std::string(id) + "\" data-do=\"" + std::string(action) + "\"";
    if (!extra.empty())
        out += " " + std::string(extra);
    out += ">" + std::string(text) + "</button>";
    return out;
}

std::string titleBar(std::string_view id, std::string_view title, bool icon = true)
{
    std::string out = "<h1 class=\"titlebar\" id=\"" + std::string(id) + "\">";
    if (icon)
        out += "<img src=\"icon-16.png\" alt=\"\" width=\"16\" height=\"16\">";
    out += escape(title) + "</h1>";
    return out;
}

std::string menuItem(std::string_view action, std::string_view text)
{
    return "<li role=\"none\"><button type=\"button\" role=\"menuitem\" tabindex=\"-1\" data-do=\""
           + std::string(action) + "\">" + caption(text) + "</button></li>";
}

constexpr std::string_view separator = "<li role=\"separator\"></li>";

std::string menu(std::string_view id, std::string_view title, std::string_view items)
{
    std::string out = "<div class=\"menu\">";
    append(out, {"<button type=\"button\" id=\"", id, "-button\" class=\"menu-title\" data-do=\"menu\" ",
                 "aria-haspopup=\"menu\" aria-expanded=\"false\" aria-controls=\"", id, "\">", caption(title, false),
                 "</button><ul role=\"menu\" id=\"", id, "\" aria-labelledby=\"", id, "-button\" hidden>", items,
                 "</ul></div>"});
    return out;
}

std::string mainWindow()
{
    const auto &form = uitexts::mainwindow;
    std::string items;
    append(items, {menuItem("open-love", of(form, "loveScaleAction")),
                   menuItem("open-choice", of(form, "multipleChoiceAction")),
                   menuItem("open-yesno", of(form, "yesNoAction")), separator, menuItem("quit", of(form, "quitAction"))});
    std::string helpItems;
    append(helpItems, {menuItem("help", of(form, "helpContentsAction")), separator,
                       "<li role=\"none\"><a role=\"menuitem\" tabindex=\"-1\" href=\"", escape(links::homePage),
                       "\" target=\"_blank\" rel=\"noopener noreferrer\" data-do=\"menu-link\">",
                       caption(of(form, "homePageAction")), "</a></li>", separator,
                       menuItem("about", of(form, "aboutAction"))});

    std::string out;
    append(out, {"<section class=\"window\" id=\"main\" aria-labelledby=\"main-title\">",
                 titleBar("main-title", of(form, "MainWindow", "windowTitle")),
                 "<nav class=\"menubar\" aria-label=\"Меню программы\">", menu("menu-tests", of(form, "testsMenu", "title"), items),
                 menu("menu-help", of(form, "helpMenu", "title"), helpItems), "</nav>",
                 "<div class=\"client\"><div class=\"bevel\">",
                 "<p class=\"wisdom\"><span>", escape(of(form, "wisdomLabel")), "</span> <span>",
                 escape(of(form, "wisdomEndLabel")), "</span></p>",
                 "<p class=\"first-step\"><span class=\"purple\">", escape(of(form, "firstStepLabel")), "</span> ",
                 link("home-link", links::homePage, links::homePageCaption, links::siteMain), "</p>",
                 "<div class=\"topics\"><h2 id=\"topics-heading\">", escape(of(form, "topicsLabel")),
                 "</h2><ul aria-labelledby=\"topics-heading\">",
                 "<li>", link("tests-link", links::testsPage, of(form, "testsLink"), links::testsPage), "</li>",
                 "<li>", link("palmistry-link", links::palmistryPage, of(form, "palmistryLink"), links::palmistryPage), "</li>",
                 "<li>", link("other-link", links::otherPage, of(form, "otherTopicsLink"), links::otherPage), "</li>",
                 "</ul></div>",
                 "<div class=\"news\"><h2>", escape(of(form, "newsHeadingLabel")), "</h2><p>",
                 escape(of(form, "newsLabel")), "</p></div>",
                 "<p class=\"brand\"><img src=\"logo.gif\" alt=\"\" width=\"25\" height=\"25\"> <span lang=\"en\">",
                 escape(of(form, "brandLabel")), "</span><sup lang=\"en\">", escape(of(form, "trademarkLabel")),
                 "</sup></p></div>",
                 "<div class=\"commands\">",
                 button("open-love", "open-love", escape(of(form, "loveScaleButton")),
                        "title=\"" + escape(of(form, "loveScaleButton", "toolTip")) + "\""),
                 button("open-choice", "open-choice", escape(of(form, "multipleChoiceButton")),
                        "title=\"" + escape(of(form, "multipleChoiceButton", "toolTip")) + "\""),
                 button("open-yesno", "open-yesno", escape(of(form, "yesNoButton")),
                        "title=\"" + escape(of(form, "yesNoButton", "toolTip")) + "\""),
                 button("quit", "quit", escape(of(form, "quitButton")), "class=\"quit\""),
                 "</div></div></section>"});
    return out;
}

std::string testWindow(const TestWindow &test)
{
    const std::string id(test.id);
    const quiz::Test &core = test.core();
    // Drawn as a new run shows it, so that the view has nothing to change
    // when the window is first opened (web/page.cpp's drawRun()).
    const quiz::TestView shows = quiz::view(core, quiz::Run{});
    const bool options = test.test == quiz::TestId::MultipleChoice;
    std::string out;
    append(out, {"<section class=\"window test ", id, "\" id=\"", id, "\" aria-labelledby=\"", id,
                 "-title\" hidden>", titleBar(id + "-title", test.title), "<div class=\"client\">"});
    if (!core.source.empty())
        append(out, {"<p class=\"source\">", escape(core.source), "</p>"});
    // The heading says where one is, and names the answers; the question is
    // said once, by the page's live region.
    append(out, {"<h2 class=\"heading\" id=\"", id, "-heading\" tabindex=\"-1\">", escape(shows.heading), "</h2>",
                 "<div class=\"question\" id=\"", id, "-question\">", escape(shows.question), "</div>"});
    if (core.hasLowerBox && !options)
        append(out, {"<div class=\"lower\" id=\"", id, "-lower\">", escape(shows.lower.value_or("")), "</div>"});
    append(out, {"<div class=\"answers\" id=\"", id, "-answers\" role=\"group\" aria-labelledby=\"", id,
                 "-heading\">"});
    for (std::size_t i = 0; i < shows.answers().size(); ++i) {
        const quiz::Row &row = shows.rows[i];
        const std::string code = number(int(i) + 1);
        const std::string buttonId = id + "-answer-" + code;
        std::string named;
        if (options) {
            // A row: its letter, its option and its button, which the view
            // names by both (a label made of two elements is read twice).
            append(out, {"<div class=\"row", row.option.empty() ? " unused" : "", "\" id=\"", id, "-row-", code,
                         "\"><span class=\"letter\" aria-hidden=\"true\">", escape(detail::rowLabels[i]),
                         "</span><span class=\"option\" id=\"", id, "-option-", code, "\">", escape(row.option),
                         "</span>"});
            named = " aria-label=\"" + escape(answerLabel(test.captions[i], row.option)) + "\"";
        }
        if (!row.enabled)
            named += " disabled";
        append(out, {"<button type=\"button\" class=\"answer\" id=\"", buttonId, "\" data-do=\"answer\" data-code=\"",
                     code, "\"", named, ">", escape(test.captions[i]), "</button>"});
        if (options)
            out += "</div>";
    }
    out += "</div>";
    if (options)
        append(out, {"<div class=\"result-panel\" id=\"", id, "-result-panel\" hidden><div class=\"lower\" id=\"", id,
                     "-lower\"></div></div>"});
    append(out, {"<div class=\"commands\">",
                 button(id + "-leave", "leave", escape(test.commands.leaveTest)),
                 button(id + "-restart", "restart", escape(test.commands.restart)),
                 button(id + "-quit", "quit-from-test", escape(test.commands.leaveProgram)),
                 button(id + "-help", "test-help",
                        "<img src=\"help-glyph.png\" alt=\"\" width=\"15\" height=\"16\">",
                        "class=\"glyph\" aria-label=\"" + escape(quiz::texts::help) + "\" title=\""
                            + escape(quiz::texts::help) + "\""),
                 "</div>",
                 "<div class=\"statusbar\"><span>", escape(shows.totalPanel),
                 "</span><span id=\"", id, "-number\" title=\"", escape(quiz::texts::questionPanelName), "\">",
                 escape(shows.questionPanel), "</span>",
                 "<span id=\"", id, "-points\" title=\"", escape(quiz::texts::pointsPanelName), "\"></span></div>",
                 "</div></section>"});
    return out;
}

std::string aboutDialog()
{
    const auto &form = uitexts::aboutwindow;
    std::string out;
    append(out, {"<dialog class=\"window about\" id=\"about\" aria-labelledby=\"about-title\">",
                 titleBar("about-title", of(form, "AboutWindow", "windowTitle"), false),
                 "<div class=\"client\"><div class=\"panel\">",
                 "<p class=\"collection\">", escape(of(form, "collectionLabel")), "<br>",
                 link("product-link", links::productPage, of(form, "productLink")), "</p>",
                 "<p class=\"version\">", escape(release::versionPrefix), escape(release::version),
                 escape(release::versionSeparator), escape(release::date), "</p>",
                 "<dl><dt>", escape(of(form, "authorCaption")), "</dt><dd>", escape(links::author), "</dd>",
                 "<dt>", escape(of(form, "emailCaption")), "</dt><dd>",
                 link("email-link", "mailto:" + std::string(links::email), links::email), "</dd>",
                 "<dt>", escape(of(form, "siteCaption")), "</dt><dd>",
                 link("site-link", links::homePage, links::homePageCaption), "</dd></dl>",
                 "<p class=\"download\">", escape(of(form, "downloadCaption")), "<br>",
                 // The address spans two lines that light up as one link.
                 "<a id=\"download-link\" class=\"download-pair\" href=\"", escape(links::download),
                 "\" target=\"_blank\" rel=\"noopener noreferrer\"><span>", escape(links::downloadSite),
                 "</span><br><span id=\"download-link-end\">", escape(of(form, "downloadLinkEnd")), "</span></a></p>",
                 "</div>", button("about-ok", "about-ok", escape(of(form, "okButton")), "class=\"wide\""),
                 "</div></dialog>"});
    return out;
}

// The help file: "@topic NUMBER TITLE" lines start topics whose bodies are
// HTML fragments; '#' lines before the first are comments.
struct Topic {
    int number;
    std::string_view title;
    std::string body;
};

void replaceAll(std::string &text, std::string_view from, std::string_view to)
{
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
        if (end == std::string::npos || (line != std::string::npos && line < end) || body.find("<b>", at + 6) < end)
            continue;
        body.replace(end, 8, "</h3>");
        body.replace(at, 6, "<h3>");
    }
    replaceAll(body, "href=\"topic:", "data-do=\"topic\" href=\"#help-");
    for (std::size_t at = body.find("<table "); at != std::string::npos; at = body.find("<table ", at + 1))
        body.replace(at, body.find('>', at) - at, "<table");
    return body;
}

std::vector<Topic> topics()
{
    std::vector<Topic> out;
    std::string_view file = uitexts::helpFile;
    while (!file.empty()) {
        const std::size_t end = file.find('\n');
        std::string_view line = file.substr(0, end);
        file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
        constexpr std::string_view marker = "@topic ";
        if (line.substr(0, marker.size()) == marker) {
            line.remove_prefix(marker.size());
            const std::size_t blank = line.find(' ');
            int n = 0;
            for (char c : line.substr(0, blank))
                n = n * 10 + (c - '0');
            out.push_back({n, blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1), {}});
        } else if (!out.empty()) {
            out.back().body.append(line).append("\n");
        }
    }
    return out;
}

std::string helpDialog()
{
    std::string out;
    append(out, {"<dialog class=\"window help\" id=\"help\" aria-labelledby=\"help-title\">",
                 titleBar("help-title", uitexts::of(uitexts::mainwindow, "MainWindow", "windowTitle")),
                 "<div class=\"client\"><div class=\"help-commands\">",
                 button("help-contents", "topic", caption(helptexts::contents), "data-topic=\"0\""),
                 button("help-back", "help-back", caption(helptexts::back)),
                 button("help-close", "help-close", caption(helptexts::close)), "</div>",
                 "<div class=\"help-text\" role=\"document\" aria-label=\"", escape(helptexts::textName), "\">"});
    for (const Topic &t : topics()) {
        const std::string n = number(t.number);
        append(out, {"<article id=\"help-", n, "\" data-title=\"", escape(t.title), "\" aria-labelledby=\"help-", n,
                     "-heading\" hidden><h2 id=\"help-", n, "-heading\" tabindex=\"-1\">", escape(t.title), "</h2>",
                     webBody(t.body), "</article>"});
    }
    out += "</div></div></dialog>";
    return out;
}

} // namespace

std::string escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string caption(std::string_view text, bool underline)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&' || i + 1 == text.size()) {
            out += escape(text.substr(i, 1));
            continue;
        }
        // The letter after '&' is one UTF-8 character.
        std::size_t length = 1;
        while (i + 1 + length < text.size() && (static_cast<unsigned char>(text[i + 1 + length]) & 0xC0) == 0x80)
            ++length;
        const std::string letter = escape(text.substr(i + 1, length));
        out += underline ? "<u>" + letter + "</u>" : letter;
        i += length;
    }
    return out;
}

std::string body()
{
    std::string out = mainWindow();
    // The live region's id is read by web/page.js and by the journeys (ANNOUNCER in autotests/journeys/browser.py).
    append(out, {"<section class=\"ended\" id=\"ended\" hidden><p>\"", escape(release::displayName),
                 "\" завершила работу.</p>", button("start-again", "start-again", "Запустить снова"), "</section>",
                 "<div id=\"announcer\" class=\"visually-hidden\" aria-live=\"polite\"></div>"});
    return out;
}

std::vector<std::pair<std::string_view, std::string>> laterWindows()
{
    std::vector<std::pair<std::string_view, std::string>> out;
    for (const TestWindow &t : tests)
        out.emplace_back(t.id, testWindow(t));
    out.emplace_back("about", aboutDialog());
    out.emplace_back("help", helpDialog());
    return out;
}

} // namespace web
