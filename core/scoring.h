#pragma once

// The three tests' rules as pure functions over their data tables. A run
// through a test is a value: answer() gives the run that follows an answer,
// restart() the run a test starts again with. Each test window owns its run
// and draws it; nothing here knows of widgets, so every rule is checked by
// the compiler below and by a test without windows.

#include "core/lovescale.h"
#include "core/multiplechoice.h"
#include "core/yesno.h"

#include <cstddef>
#include <optional>

namespace quiz {

// How far a person has come through a test, and what its status bar says.
// The question panel shows `question`: the question on screen through all
// of its picks, and the last one at the result.
struct Run {
    int question = 1; // the question on screen, 1 … questionCount
    int pick = 1;     // which of its picks is due (question 3 of "Ты и секс" takes three)
    int points = 0;   // every answer's points
    // The points panel: the points before the last answer while the test
    // runs, the total once it is finished; empty until the first answer.
    std::optional<int> pointsPanel;
    bool finished = false;

    constexpr bool operator==(const Run &) const = default;
};

// What sets one test apart: how many questions, how many picks each takes,
// and what a pick scores.
struct Rules {
    int questionCount;
    int (*picksOf)(int question);
    int (*points)(int question, int code);
};

constexpr Run answer(const Rules &rules, Run run, int code)
{
    if (run.finished)
        return run; // the result takes no answer
    run.pointsPanel = run.points; // one answer behind, as the panel has always been
    run.points += rules.points(run.question, code);
    if (run.pick < rules.picksOf(run.question)) {
        ++run.pick;
    } else if (run.question < rules.questionCount) {
        ++run.question;
        run.pick = 1;
    } else {
        run.finished = true;
        run.pointsPanel = run.points;
    }
    return run;
}

// Starting again leaves the points panel as it was until the first answer.
constexpr Run restart(const Run &run)
{
    Run fresh;
    fresh.pointsPanel = run.pointsPanel;
    return fresh;
}

// The run after the same answer given again and again.
constexpr Run answerEach(const Rules &rules, int code, int times, Run run = {})
{
    for (int i = 0; i < times; ++i)
        run = answer(rules, run, code);
    return run;
}

} // namespace quiz

// "Любишь или любит?": every statement scores the same key.
namespace lovescale::scoring {

constexpr int points(int code)
{
    return code >= 1 && code <= int(data::points.size()) ? data::points[std::size_t(code - 1)] : 0;
}

inline constexpr quiz::Rules rules{
    .questionCount = data::questionCount,
    .picksOf = [](int) { return 1; },
    .points = [](int, int code) { return points(code); },
};

static_assert(points(1) == 4 && points(4) == 1 && points(0) == 0 && points(5) == 0);
static_assert(quiz::answerEach(rules, 1, 14).points == 56 && quiz::answerEach(rules, 1, 14).finished);
static_assert(quiz::answerEach(rules, 1, 13).question == 14 && quiz::answerEach(rules, 1, 14).question == 14);
static_assert(quiz::answerEach(rules, 2, 1).pointsPanel == 0 && quiz::answerEach(rules, 2, 2).pointsPanel == 3);

} // namespace lovescale::scoring

// "Ты и секс": weighted options, one question that takes three picks.
namespace multiplechoice::scoring {

constexpr int picksOf(int question)
{
    return data::questions[std::size_t(question - 1)].picks;
}

// Every pick is scored by its option's weight; a row the question does not
// use has weight 0, and so has a code outside the rows.
constexpr int points(int question, int code)
{
    const quiz::Question &q = data::questions[std::size_t(question - 1)];
    return code >= 1 && code <= quiz::maxRows ? q.options[std::size_t(code - 1)].weight : 0;
}

inline constexpr quiz::Rules rules{
    .questionCount = data::questionCount,
    .picksOf = picksOf,
    .points = points,
};

static_assert(points(3, 5) == 7 && points(1, 3) == 0 && points(1, 4) == 0);
// Question 3 stays on screen through its three picks, then question 4 shows.
static_assert(quiz::answerEach(rules, 1, 2).question == 3 && quiz::answerEach(rules, 1, 2).pick == 1);
static_assert(quiz::answerEach(rules, 1, 3).question == 3 && quiz::answerEach(rules, 1, 3).pick == 2);
static_assert(quiz::answerEach(rules, 1, 4).question == 3 && quiz::answerEach(rules, 1, 4).pick == 3);
static_assert(quiz::answerEach(rules, 1, 5).question == 4 && quiz::answerEach(rules, 1, 5).pick == 1);
static_assert(quiz::answerEach(rules, 1, 22).finished && !quiz::answerEach(rules, 1, 21).finished);
static_assert(quiz::answerEach(rules, 1, 22).question == data::questionCount);

} // namespace multiplechoice::scoring

// "Насколько сильно ваше сексуальное влечение?": a point for each keyed answer.
namespace yesno::scoring {

constexpr int points(int question, int code)
{
    return code == data::questions[std::size_t(question - 1)].keyed ? 1 : 0;
}

inline constexpr quiz::Rules rules{
    .questionCount = data::questionCount,
    .picksOf = [](int) { return 1; },
    .points = points,
};

static_assert(points(1, data::yes) == 1 && points(2, data::yes) == 0 && points(2, data::no) == 1);
static_assert(quiz::answerEach(rules, data::yes, 23).points == 20 && quiz::answerEach(rules, data::no, 23).points == 3);

} // namespace yesno::scoring

// A finished run takes no answer; starting again keeps only the points panel.
static_assert(quiz::answer(lovescale::scoring::rules, quiz::answerEach(lovescale::scoring::rules, 1, 14), 1)
              == quiz::answerEach(lovescale::scoring::rules, 1, 14));
static_assert(quiz::restart(quiz::answerEach(yesno::scoring::rules, 1, 23)).pointsPanel == 20
              && quiz::restart(quiz::answerEach(yesno::scoring::rules, 1, 23)).question == 1);
