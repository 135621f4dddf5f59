#pragma once

// The three tests as the page shows them: each one's texts, answers and keys
// from the desktop's own sources, its rules from the engine.

#include "quiz/helptopics.h"
#include "quiz/scoring.h"
#include "quiz/texts.h"
#include "uitexts.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace web {

struct Answer {
    std::string_view caption;
    std::string_view keys; // UTF-8, each character one key (letters in capitals)
};

enum class Kind { LoveScale, MultipleChoice, YesNo };

struct Test {
    Kind kind;
    std::string_view id; // the view's id in the page, and its elements' prefix
    std::string_view title;
    std::string_view source; // the line naming where the test comes from, or empty
    const quiz::Rules &rules;
    int helpTopic;
    std::string_view questionPrefix;
    std::span<const Answer> answers;
    struct Commands {
        std::string_view leaveTest, restart, leaveProgram;
    } commands;
};

// A test window's three command buttons, from its form.
consteval Test::Commands commandsOf(std::span<const uitexts::Text> form)
{
    return {uitexts::of(form, "leaveTestButton"), uitexts::of(form, "restartButton"), uitexts::of(form, "quitButton")};
}

namespace detail {
using uitexts::of;
inline constexpr std::array<Answer, 4> loveAnswers{{
    {of(uitexts::lovescalewindow, "answerButton1"), "1"},
    {of(uitexts::lovescalewindow, "answerButton2"), "2"},
    {of(uitexts::lovescalewindow, "answerButton3"), "3"},
    {of(uitexts::lovescalewindow, "answerButton4"), "4"},
}};
// Row letters and digits; 0 is the tenth row, К.
inline constexpr std::array<Answer, 10> choiceAnswers{{
    {of(uitexts::multiplechoicewindow, "answerButton1"), "А1"},
    {of(uitexts::multiplechoicewindow, "answerButton2"), "Б2"},
    {of(uitexts::multiplechoicewindow, "answerButton3"), "В3"},
    {of(uitexts::multiplechoicewindow, "answerButton4"), "Г4"},
    {of(uitexts::multiplechoicewindow, "answerButton5"), "Д5"},
    {of(uitexts::multiplechoicewindow, "answerButton6"), "Е6"},
    {of(uitexts::multiplechoicewindow, "answerButton7"), "Ж7"},
    {of(uitexts::multiplechoicewindow, "answerButton8"), "З8"},
    {of(uitexts::multiplechoicewindow, "answerButton9"), "И9"},
    {of(uitexts::multiplechoicewindow, "answerButton10"), "К0"},
}};
inline constexpr std::array<std::string_view, 10> rowLabels{
    of(uitexts::multiplechoicewindow, "rowLabel1"), of(uitexts::multiplechoicewindow, "rowLabel2"),
    of(uitexts::multiplechoicewindow, "rowLabel3"), of(uitexts::multiplechoicewindow, "rowLabel4"),
    of(uitexts::multiplechoicewindow, "rowLabel5"), of(uitexts::multiplechoicewindow, "rowLabel6"),
    of(uitexts::multiplechoicewindow, "rowLabel7"), of(uitexts::multiplechoicewindow, "rowLabel8"),
    of(uitexts::multiplechoicewindow, "rowLabel9"), of(uitexts::multiplechoicewindow, "rowLabel10"),
};
inline constexpr std::array<Answer, 2> yesNoAnswers{{
    {of(uitexts::yesnowindow, "answerButton1"), "Д1"},
    {of(uitexts::yesnowindow, "answerButton2"), "Н2"},
}};
} // namespace detail

inline constexpr std::array<Test, 3> tests{{
    {Kind::LoveScale, "love", uitexts::of(uitexts::lovescalewindow, "LoveScaleWindow", "windowTitle"), {},
     lovescale::scoring::rules, helptopics::loveScale, quiz::texts::questionPrefix, detail::loveAnswers,
     commandsOf(uitexts::lovescalewindow)},
    {Kind::MultipleChoice, "choice", uitexts::of(uitexts::multiplechoicewindow, "MultipleChoiceWindow", "windowTitle"),
     multiplechoice::data::source, multiplechoice::scoring::rules, helptopics::multipleChoice,
     quiz::texts::questionPrefix, detail::choiceAnswers, commandsOf(uitexts::multiplechoicewindow)},
    {Kind::YesNo, "yesno", uitexts::of(uitexts::yesnowindow, "YesNoWindow", "windowTitle"), yesno::data::source,
     yesno::scoring::rules, helptopics::yesNo, quiz::texts::questionPrefixTwoBlanks, detail::yesNoAnswers,
     commandsOf(uitexts::yesnowindow)},
}};

static_assert(tests[0].answers.size() == 4 && tests[1].answers.size() == quiz::maxRows
              && tests[2].answers.size() == 2, "one answer a button");

// What a run shows: the question (or the congratulation, or the yes-no
// test's band), each row's option (empty where unused or covered by the
// result), and the lower box (the love scale's invitation or key, the
// multiple-choice test's band). A total no band holds keeps the lower box
// as it was.
struct Shown {
    std::string_view question;
    std::array<std::string_view, quiz::maxRows> options{};
    std::string_view lower;
    bool keepLower = false;
};

inline Shown shown(const Test &test, const quiz::Run &run)
{
    Shown s;
    const auto index = std::size_t(run.question - 1);
    switch (test.kind) {
    case Kind::LoveScale:
        s.question = run.finished ? lovescale::data::congratulation : lovescale::data::statements[index];
        s.lower = run.finished ? lovescale::data::key : lovescale::data::invitation;
        break;
    case Kind::MultipleChoice: {
        const quiz::Question &q = multiplechoice::data::questions[index];
        if (run.finished) {
            s.question = multiplechoice::data::congratulation;
            const quiz::Band *band = quiz::bandFor(multiplechoice::data::bands, run.points);
            s.keepLower = !band;
            s.lower = band ? band->text : std::string_view();
        } else {
            s.question = q.text;
            for (int row = 0; row < q.rows; ++row)
                s.options[std::size_t(row)] = q.options[std::size_t(row)].text;
        }
        break;
    }
    case Kind::YesNo:
        if (!run.finished) {
            s.question = yesno::data::questions[index].text;
        } else if (const quiz::Band *band = quiz::bandFor(yesno::data::bands, run.points)) {
            s.question = band->text;
        }
        break;
    }
    return s;
}

// The run a test window opens with: a new one, its points panel empty.
inline quiz::Run openingRun()
{
    quiz::Run run = quiz::restart(quiz::Run{});
    run.pointsPanel.reset();
    return run;
}

// A multiple-choice answer button's name: its caption and the option of
// its row, which a screen reader would otherwise not hear with it.
inline std::string answerLabel(const Answer &answer, std::string_view option)
{
    std::string label(answer.caption);
    if (!option.empty())
        label.append(" ").append(option);
    return label;
}

// Whether the question on screen takes this answer at all.
inline bool offers(const Test &test, const quiz::Run &run, int code)
{
    if (run.finished || code < 1 || code > int(test.answers.size()))
        return false;
    if (test.kind == Kind::MultipleChoice)
        return code <= multiplechoice::data::questions[std::size_t(run.question - 1)].rows;
    return true;
}

} // namespace web
