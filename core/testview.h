#pragma once

// What a test window shows, says and takes, for a test and a run: one value
// that every view draws as it is (the desktop's windows with widgets, the
// page with its document). A change to what a test shows or says is made
// here, and every view follows.

#include "core/helptopics.h"
#include "core/scoring.h"
#include "core/texts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quiz {

enum class TestId { LoveScale, MultipleChoice, YesNo };

// What sets one test apart beside its rules.
struct Test {
    TestId id;
    std::string_view name; // as the window's title names it
    const Rules &rules;
    int helpTopic;
    std::string_view questionPrefix; // the question panel's words before the number
    std::string_view source;         // the line naming where the test comes from, or empty
    // Each answer's keys, answer 1 first: every UTF-8 character one key,
    // letters as capitals. As many as the window has answer buttons.
    std::span<const std::string_view> keys;
    // The box below the question: the love scale's invitation and key, the
    // multiple-choice test's result box; the yes-no test has none.
    bool hasLowerBox;
};

namespace detail {
using namespace std::string_view_literals;
inline constexpr std::array loveKeys{"1"sv, "2"sv, "3"sv, "4"sv};
// Row letters and digits; 0 is the tenth row, К.
inline constexpr std::array choiceKeys{"А1"sv, "Б2"sv, "В3"sv, "Г4"sv, "Д5"sv, "Е6"sv, "Ж7"sv, "З8"sv, "И9"sv, "К0"sv};
inline constexpr std::array yesNoKeys{"Д1"sv, "Н2"sv};
static_assert(choiceKeys.size() == maxRows, "a key for every row");

inline constexpr std::array<Test, 3> tests{{
    {TestId::LoveScale, lovescale::data::name, lovescale::scoring::rules, helptopics::loveScale,
     texts::questionPrefix, {}, loveKeys, true},
    {TestId::MultipleChoice, multiplechoice::data::name, multiplechoice::scoring::rules, helptopics::multipleChoice,
     texts::questionPrefix, multiplechoice::data::source, choiceKeys, true},
    {TestId::YesNo, yesno::data::name, yesno::scoring::rules, helptopics::yesNo, texts::questionPrefixTwoBlanks,
     yesno::data::source, yesNoKeys, false},
}};
static_assert(lovescale::data::congratulation.find(lovescale::data::name) != std::string_view::npos
                  && multiplechoice::data::congratulation.find(multiplechoice::data::name) != std::string_view::npos,
              "the congratulation names the test");
} // namespace detail

constexpr const Test &test(TestId id)
{
    return detail::tests[std::size_t(id)];
}
inline constexpr std::array allTests{TestId::LoveScale, TestId::MultipleChoice, TestId::YesNo};

// One answer button's row: the option its box shows (empty where the
// question does not use it, or where a test has no option boxes) and
// whether the button takes a press.
struct Row {
    std::string_view option;
    bool enabled = false;
};

struct TestView {
    // "Вопрос 2 из 14" while the test runs, "Результат теста" at the result.
    std::string heading;
    // What a page's title says of it: "Вопрос 2 из 14 — Ты и секс — Мирвета",
    // "Результат — Ты и секс — Мирвета".
    std::string title;
    // The question box: the question, or the congratulation (the yes-no
    // test's interpretation) at the result; navy at the result.
    std::string_view question;
    bool finished = false;
    // The box below the question, where the test has one; nothing when it
    // keeps what it shows (the multiple-choice result box, hidden while the
    // test runs, keeps the last result until the next one).
    std::optional<std::string_view> lower;
    // The multiple-choice result panel, which lies over the first rows.
    bool resultPanel = false;
    std::array<Row, maxRows> rows{};
    int rowCount = 0;
    // The status bar: total, question number, points. The points panel is
    // empty (none) until the first answer ever given in this window.
    std::string totalPanel;
    std::string questionPanel;
    std::optional<std::string> pointsPanel;
    // What a screen reader is told at this step, on one line: the
    // question with its options, the pick that is due, or the result.
    std::string spoken;

    std::span<const Row> answers() const { return {rows.data(), std::size_t(rowCount)}; }
};

TestView view(const Test &test, const Run &run);

// What each thing a person does makes of the run. Opening a test starts it
// anew, as restarting does: both keep the points panel as it was until the
// next answer. Leaving a test changes nothing; the next opening starts anew.
Run opened(const Run &run);
Run restarted(const Run &run);
// The run after pressing answer `code` (1 = the first button); a button
// that does not take a press leaves the run as it is.
Run answered(const Test &test, const Run &run, int code);

// Where the focus goes among the answers after a step, when it was on
// answer `focused` (0: on none of them): there while it takes a press, else
// on the nearest answer above that does, else on the first that does; 0
// where none does. Never by itself on a button that leaves or restarts: one
// stray Space or Enter would throw the answers away.
int answerToFocus(const TestView &view, int focused);

// The answer a key presses: `key` is the one character typed, in UTF-8,
// in either case; 0 when it presses none.
int answerFor(const Test &test, std::string_view key);

// A page's title for what it shows: "WHAT — Мирвета"; the program's name
// alone for nothing.
std::string title(std::string_view what = {});

// A run as a short text, and back: what a page keeps of a test window in
// the browser's history, so that Back, Forward and reload show it as it
// was. A text that is no run of the test (changed by hand, from another
// version) gives nothing.
std::string encode(const Run &run);
std::optional<Run> decode(const Test &test, std::string_view text);

// Parts joined into one line of sentences, each ending in a stop: a screen
// reader stops reading a notification at a line break. Empty parts drop out.
std::string sentences(std::initializer_list<std::string_view> parts);

} // namespace quiz
